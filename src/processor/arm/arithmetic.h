// ARM state: data processing and the multiplies.
#pragma once

#include "processor/alu.h"
#include "processor/status.h"

namespace arm {

enum class Operand { Immediate, ShiftedByImmediate, ShiftedByRegister };

template <Operand Form, Shift Kind> Shifted secondOperand(u32 opcode) {
    if constexpr (Form == Operand::Immediate)
        return rotatedImmediate(opcode);
    else if constexpr (Form == Operand::ShiftedByImmediate)
        return shiftedRegister<Kind>(opcode);
    else
        return shiftBy<Kind>(reg(bits(opcode, 0, 4)), reg(bits(opcode, 8, 4)) & 0xFF);
}

// A result for R15 is a jump, and with S the return from an exception. The fetches count as words in either state.
template <bool RestoreStatus> [[gnu::noinline]] Cost jumpToResult(u32 result, s32 shiftCycles) {
    if (RestoreStatus)
        armRestoreStatus();
    const s32 cycles = shiftCycles + refillCycles<Arm, Refill::SeqFirst>(jumpInCurrentState(result));
    return cycles | kJumped | (RestoreStatus ? kStatusChanged : 0);
}

template <AluOp Op, bool SetFlags, Operand Form, Shift Kind> Cost dataProcessing(u32 opcode) {
    constexpr s32 kShiftCycles = Form == Operand::ShiftedByRegister ? 1 : 0;  // to read the third register
    const u32 rd = bits(opcode, 12, 4);
    const u32 first = reg(bits(opcode, 16, 4));
    const Shifted second = secondOperand<Form, Kind>(opcode);

    if (!isTest(Op) && rd == PC) [[unlikely]]
        return jumpToResult<SetFlags>(compute<Op, false>(first, second), kShiftCycles);

    const u32 result = compute<Op, SetFlags>(first, second);
    if (!isTest(Op))
        reg(rd) = result;
    return kShiftCycles ? 1 + kShiftCycles + Arm::seqWait(armNextInsnAddr) : kPlainCost;
}

// The cartridge is read ahead while the multiplier works. The long and accumulating forms take no longer.
inline Cost multiplyCost(u32 factor) {
    const s32 cycles = multiplierCycles(factor);
    if (gbaPrefetchCounter == 0)
        fillPrefetch(cycles - 1);
    return cycles + Arm::nonSeqWait(armNextInsnAddr);
}

template <bool Accumulate, bool SetFlags> Cost multiply(u32 opcode) {
    const u32 factor = reg(bits(opcode, 8, 4));
    const u32 result = reg(bits(opcode, 0, 4)) * factor + (Accumulate ? reg(bits(opcode, 12, 4)) : 0);
    reg(bits(opcode, 16, 4)) = result;
    if (SetFlags)
        setSignAndZero(result);
    return multiplyCost(factor);
}

template <bool Signed, bool Accumulate, bool SetFlags> Cost multiplyLong(u32 opcode) {
    const auto widened = [](u32 value) { return Signed ? static_cast<u64>(static_cast<s32>(value)) : value; };
    u32& low = reg(bits(opcode, 12, 4));
    u32& high = reg(bits(opcode, 16, 4));
    const u32 factor = reg(bits(opcode, 8, 4));
    const u64 result = widened(reg(bits(opcode, 0, 4))) * widened(factor) + (Accumulate ? u64{high} << 32 | low : 0);
    low = result;
    high = result >> 32;
    if (SetFlags) {
        armFlagN = bit(high, 31);
        armFlagZ = (high | low) == 0;
    }
    return multiplyCost(factor);
}

}  // namespace arm
