// THUMB state: shifts, arithmetic and logic. On the low registers all of them set the flags.
#pragma once

#include "processor/alu.h"
#include "processor/bus.h"

namespace thumb {

inline u32& destination(u32 opcode) {
    return reg(bits(opcode, 0, 3));
}

inline u32 source(u32 opcode) {
    return reg(bits(opcode, 3, 3));
}

template <AluOp Op> Cost computeInto(u32& rd, u32 first, Shifted second) {
    const u32 result = compute<Op, true>(first, second);
    if (!isTest(Op))
        rd = result;
    return kPlainCost;
}

template <Shift Kind, u32 Amount> Cost shiftImmediate(u32 opcode) {
    return computeInto<AluOp::Mov>(destination(opcode), 0, shiftByImmediate<Kind>(source(opcode), Amount));
}

template <Shift Kind> Cost shiftRegister(u32 opcode) {
    computeInto<AluOp::Mov>(destination(opcode), 0, shiftBy<Kind>(destination(opcode), source(opcode) & 0xFF));
    return 2 + Thumb::nonSeqWait(armNextInsnAddr);
}

// ADD and SUB, whose third operand is three bits or the register that they name.
template <AluOp Op, bool Immediate, u32 Field> Cost threeOperands(u32 opcode) {
    return computeInto<Op>(destination(opcode), source(opcode), unshifted(Immediate ? Field : reg(Field)));
}

template <AluOp Op, u32 Rd> Cost withByte(u32 opcode) {
    return computeInto<Op>(reg(Rd), reg(Rd), unshifted(bits(opcode, 0, 8)));
}

template <AluOp Op> Cost twoRegisters(u32 opcode) {
    return computeInto<Op>(destination(opcode), destination(opcode), unshifted(source(opcode)));
}

// AND R0, R0 with a magic number in R0 is how a game asks a debugger to print the text at R2.
inline Cost andOrDebugPrint(u32 opcode) {
    constexpr u32 kAndR0R0 = 0x4000;
    constexpr u32 kDebugPrintMagic = 0xC0DED00D;
    twoRegisters<AluOp::And>(opcode);
    if (opcode == kAndR0R0 && reg(0) == kDebugPrintMagic) [[unlikely]]
        gbaDebugPrint(reg(2));
    return kPlainCost;
}

inline Cost negate(u32 opcode) {
    return computeInto<AluOp::Sub>(destination(opcode), 0, unshifted(source(opcode)));
}

// The cartridge is read ahead while the multiplier works.
inline Cost multiply(u32 opcode) {
    u32& rd = destination(opcode);
    const s32 cycles = multiplierCycles(rd);
    rd *= source(opcode);
    setSignAndZero(rd);
    fillPrefetch(cycles);
    return 1 + cycles + Thumb::nonSeqWait(armNextInsnAddr);
}

// ADD, CMP and MOV on all sixteen registers. Only CMP sets the flags, and a result for R15 stays in THUMB state.
template <AluOp Op, bool HighDestination> Cost highRegisters(u32 opcode) {
    const u32 rd = bits(opcode, 0, 3) + (HighDestination ? 8 : 0);
    const u32 result = compute<Op, isTest(Op)>(reg(rd), unshifted(reg(bits(opcode, 3, 4))));
    if (isTest(Op))
        return kPlainCost;
    if (rd != arm::PC) {
        reg(rd) = result;
        return kPlainCost;
    }
    const u32 target = jumpTo<Thumb>(result);
    const s32 sequential = Thumb::seqWait(target);
    return (3 + 2 * sequential + Thumb::nonSeqWait(target)) | kJumped;
}

// PC and SP as the base of an address, with the opcode's low byte as a number of words.
template <u32 Base> u32 wordsFrom(u32 opcode) {
    return (Base == arm::PC ? alignedFor<u32>(reg(Base)) : reg(Base)) + 4 * bits(opcode, 0, 8);
}

template <u32 Base> Cost loadAddress(u32 opcode) {
    reg(bits(opcode, 8, 3)) = wordsFrom<Base>(opcode);
    return kPlainCost;
}

template <bool Down> Cost adjustStack(u32 opcode) {
    const u32 size = 4 * bits(opcode, 0, 7);
    reg(arm::SP) += Down ? -size : size;
    return kPlainCost;
}

}  // namespace thumb
