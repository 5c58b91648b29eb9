// THUMB state: branches and the software interrupt.
#pragma once

#include "processor/conditions.h"
#include "processor/instruction.h"

namespace thumb {

template <Condition Which> Cost branchIf(u32 opcode) {
    if (!conditionHolds<Which>())
        return kPlainCost;
    constexpr Refill kOrder = Which == Condition::Hi || Which == Condition::Gt ? Refill::NonSeqFirst : Refill::SeqFirst;
    return branchTo<Thumb, kOrder>(reg(arm::PC) + signExtended(opcode, 8) * Thumb::kWidth);
}

inline Cost branch(u32 opcode) {
    return branchTo<Thumb, Refill::NonSeqFirst>(reg(arm::PC) + signExtended(opcode, 11) * Thumb::kWidth);
}

// BL is two instructions. The first leaves the upper part of the target in LR, where an interrupt cannot harm it.
inline Cost prepareCall(u32 opcode) {
    reg(arm::LR) = reg(arm::PC) + (signExtended(opcode, 11) << 12);
    return 1 + Thumb::seqWait(armNextInsnAddr);
}

inline Cost call(u32 opcode) {
    const u32 target = reg(arm::LR) + bits(opcode, 0, 11) * Thumb::kWidth;
    reg(arm::LR) = (reg(arm::PC) - Thumb::kWidth) | 1;
    return branchTo<Thumb, Refill::NonSeqFirst>(target);
}

inline Cost exchange(u32 opcode) {
    return branchAndExchange<Thumb>(reg(bits(opcode, 3, 4)));
}

// The refill is timed in the BIOS.
inline Cost softwareInterrupt(u32 opcode) {
    return callBios(bits(opcode, 0, 8), refillCycles<Thumb, Refill::NonSeqFirst>(0));
}

}  // namespace thumb
