// The barrel shifter, through which the second operand passes on its way to the ALU.
#pragma once

#include "processor/instruction.h"

#include <bit>

enum class Shift { Lsl, Lsr, Asr, Ror };

// The carry is the last bit shifted out; where none is, the C flag as it stands.
struct Shifted {
    u32 value;
    bool carry;
};

inline Shifted unshifted(u32 value) {
    return {value, armFlagC};
}

// The amount comes from a register's low byte, so it can be anything up to 255.
template <Shift Kind> Shifted shiftBy(u32 value, u32 amount) {
    if (amount == 0)
        return unshifted(value);

    if constexpr (Kind == Shift::Lsl) {
        if (amount < 32)
            return {value << amount, bit(value, 32 - amount)};
        return {0, amount == 32 && bit(value, 0)};
    } else if constexpr (Kind == Shift::Lsr) {
        if (amount < 32)
            return {value >> amount, bit(value, amount - 1)};
        return {0, amount == 32 && bit(value, 31)};
    } else if constexpr (Kind == Shift::Asr) {
        if (amount < 32)
            return {static_cast<u32>(static_cast<s32>(value) >> amount), bit(value, amount - 1)};
        return {static_cast<u32>(static_cast<s32>(value) >> 31), bit(value, 31)};
    } else {
        const u32 rotated = std::rotr(value, amount & 31);
        return {rotated, bit(rotated, 31)};
    }
}

// Five bits in the opcode. Only LSL needs an amount of 0: for LSR and ASR it means 32, and for ROR a rotation by one
// through the carry.
template <Shift Kind> Shifted shiftByImmediate(u32 value, u32 amount) {
    if (amount != 0 || Kind == Shift::Lsl)
        return shiftBy<Kind>(value, amount);
    if (Kind == Shift::Ror)
        return {u32{armFlagC} << 31 | value >> 1, bit(value, 0)};
    return shiftBy<Kind>(value, 32);
}

// An ARM opcode's Rm, shifted by the amount beside it.
template <Shift Kind> Shifted shiftedRegister(u32 opcode) {
    return shiftByImmediate<Kind>(reg(bits(opcode, 0, 4)), bits(opcode, 7, 5));
}

// An ARM opcode's constant: eight bits at any even position.
inline Shifted rotatedImmediate(u32 opcode) {
    const u32 amount = 2 * bits(opcode, 8, 4);
    const u32 value = std::rotr(bits(opcode, 0, 8), amount);
    return {value, amount == 0 ? armFlagC : bit(value, 31)};
}
