// ARM state: branches, the software interrupt and the status-register transfers.
#pragma once

#include "processor/shifter.h"
#include "processor/status.h"

namespace arm {

template <bool Link> Cost branch(u32 opcode) {
    if (Link)
        reg(LR) = reg(PC) - Arm::kWidth;
    return branchTo<Arm, Refill::SeqFirst>(reg(PC) + signExtended(opcode, 24) * Arm::kWidth);
}

inline Cost exchange(u32 opcode) {
    return branchAndExchange<Arm>(reg(bits(opcode, 0, 4)));
}

inline Cost softwareInterrupt(u32 opcode) {
    return callBios(bits(opcode, 0, 24), refillCycles<Arm, Refill::SeqFirst>(armNextInsnAddr));
}

// MRS. `Which` is CPSR or SPSR.
template <u32 Which> Cost readStatus(u32 opcode) {
    if (Which == CPSR)
        gbaPackCpsr();
    reg(bits(opcode, 12, 4)) = reg(Which);
    return ownFetchCycles<Arm>();
}

// An MSR has one bit for each byte of the register, and changes the bytes that are both chosen and `writable`.
template <bool Immediate> u32 mergedStatus(u32 opcode, u32 old, u32 writable) {
    const u32 value = Immediate ? rotatedImmediate(opcode).value : reg(bits(opcode, 0, 4));
    u32 chosen = 0;
    for (int byte = 0; byte < 4; ++byte)
        if (bit(opcode, 16 + byte))
            chosen |= 0xFFu << 8 * byte;
    return (value & chosen & writable) | (old & ~(chosen & writable));
}

template <bool Immediate> Cost writeCpsr(u32 opcode) {
    constexpr u32 kFlagsByte = 0xFF000000;
    constexpr u32 kModeBitAlwaysSet = 0x10;
    const s32 cycles = ownFetchCycles<Arm>();

    gbaPackCpsr();
    const u32 writable = armCurrentMode > UserMode ? ~0u : kFlagsByte;
    const u32 status = mergedStatus<Immediate>(opcode, reg(CPSR), writable) | kModeBitAlwaysSet;
    gbaChangeMode(status & ModeBits, false, true);
    reg(CPSR) = status;
    gbaUnpackCpsr(true);
    if (armIsArmState)
        return cycles;
    jumpTo<Thumb>(armNextInsnAddr);
    return cycles | kJumped | kStatusChanged;
}

template <bool Immediate> Cost writeSpsr(u32 opcode) {
    if (armCurrentMode > UserMode && armCurrentMode < SystemMode)
        reg(SPSR) = mergedStatus<Immediate>(opcode, reg(SPSR), ~0u);
    return ownFetchCycles<Arm>();
}

// For the instructions with fixed bits that the table's index does not cover.
template <u32 Mask, u32 Pattern, Handler Execute> Cost onlyWhen(u32 opcode) {
    return (opcode & Mask) == Pattern ? Execute(opcode) : armUndefinedSlot(opcode);
}

}  // namespace arm
