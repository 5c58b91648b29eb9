// The arithmetic and logic unit with its flags, and the multiplier's speed.
#pragma once

#include "processor/shifter.h"

enum class AluOp { And, Eor, Sub, Rsb, Add, Adc, Sbc, Rsc, Tst, Teq, Cmp, Cmn, Orr, Mov, Bic, Mvn };

// The four that only set the flags.
constexpr bool isTest(AluOp op) {
    return op >= AluOp::Tst && op <= AluOp::Cmn;
}

inline void setSignAndZero(u32 result) {
    armFlagN = static_cast<s32>(result) < 0;
    armFlagZ = result == 0;
}

template <bool SetFlags> u32 logical(u32 result, bool shifterCarry) {
    if (SetFlags) {
        setSignAndZero(result);
        armFlagC = shifterCarry;
    }
    return result;
}

template <bool SetFlags> u32 add(u32 a, u32 b) {
    s32 result;
    const bool overflow = __builtin_add_overflow(static_cast<s32>(a), static_cast<s32>(b), &result);
    if (SetFlags) {
        armFlagV = overflow;
        armFlagC = static_cast<u32>(result) < a;
        setSignAndZero(result);
    }
    return result;
}

// After a subtraction the carry means that nothing was borrowed.
template <bool SetFlags> u32 subtract(u32 a, u32 b) {
    s32 result;
    const bool overflow = __builtin_sub_overflow(static_cast<s32>(a), static_cast<s32>(b), &result);
    if (SetFlags) {
        armFlagV = overflow;
        armFlagC = a >= b;
        setSignAndZero(result);
    }
    return result;
}

// With `b` inverted this is also the subtraction with borrow.
template <bool SetFlags> u32 addWithCarry(u32 a, u32 b) {
    const u64 wide = u64{a} + b + armFlagC;
    const u32 result = wide;
    if (SetFlags) {
        armFlagV = bit((a ^ result) & (b ^ result), 31);
        armFlagC = wide >> 32;
        setSignAndZero(result);
    }
    return result;
}

template <AluOp Op, bool SetFlags> u32 compute(u32 a, Shifted operand) {
    const u32 b = operand.value;
    switch (Op) {
    case AluOp::And:
    case AluOp::Tst: return logical<SetFlags>(a & b, operand.carry);
    case AluOp::Eor:
    case AluOp::Teq: return logical<SetFlags>(a ^ b, operand.carry);
    case AluOp::Orr: return logical<SetFlags>(a | b, operand.carry);
    case AluOp::Bic: return logical<SetFlags>(a & ~b, operand.carry);
    case AluOp::Mov: return logical<SetFlags>(b, operand.carry);
    case AluOp::Mvn: return logical<SetFlags>(~b, operand.carry);
    case AluOp::Add:
    case AluOp::Cmn: return add<SetFlags>(a, b);
    case AluOp::Sub:
    case AluOp::Cmp: return subtract<SetFlags>(a, b);
    case AluOp::Rsb: return subtract<SetFlags>(b, a);
    case AluOp::Adc: return addWithCarry<SetFlags>(a, b);
    case AluOp::Sbc: return addWithCarry<SetFlags>(a, ~b);
    case AluOp::Rsc: return addWithCarry<SetFlags>(b, ~a);
    }
}

// The multiplier takes in a byte per cycle, and stops when all that is left is the sign: 1 to 4 cycles.
constexpr s32 multiplierCycles(u32 factor) {
    const u32 magnitude = bit(factor, 31) ? ~factor : factor;
    return (std::bit_width(magnitude | 1) + 7) / 8;
}
