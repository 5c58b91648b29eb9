// What the instruction handlers of both states share: how they read an opcode, jump, and report their cost.
#pragma once

#include "processor/registers.h"
#include "processor/wait_states.h"

// A handler returns the cycles that its instruction took, together with whatever else the loop must know.
using Cost = u32;
using Handler = Cost (*)(u32 opcode);

// One cycle and one sequential fetch. The loop works that out more cheaply than a handler could.
constexpr Cost kPlainCost = 0;

constexpr Cost kCycleBits = 0xFFFF;
constexpr Cost kJumped = 1 << 16;         // the pipeline is to be filled from `armNextInsnAddr`
constexpr Cost kStatusChanged = 1 << 17;  // the processor may be in the other state now, or standing still
constexpr Cost kBreakpointMet = 1 << 18;

constexpr u32 bits(u32 opcode, int lowest, int count) {
    return (opcode >> lowest) & ((1u << count) - 1);
}

constexpr bool bit(u32 value, int number) {
    return (value >> number) & 1;
}

// The lowest `count` bits as a signed number.
constexpr u32 signExtended(u32 value, int count) {
    return static_cast<s32>(value << (32 - count)) >> (32 - count);
}

inline u32& reg(u32 number) {
    return armRegisterFile[number];
}

// The two states, as parameters for what they do alike.
struct Arm {
    using Opcode = u32;
    static constexpr bool kIsArm = true;
    static constexpr u32 kWidth = 4;
    static constexpr const WaitTable& kSeqWaits = gbaWaitSeq32;
    static constexpr const WaitTable& kNonSeqWaits = gbaWaitNonSeq32;
    static s32 seqWait(u32 address) { return gbaCodeWaitSeq32(address); }
    static s32 nonSeqWait(u32 address) { return gbaCodeWaitNonSeq32(address); }
};

struct Thumb {
    using Opcode = u16;
    static constexpr bool kIsArm = false;
    static constexpr u32 kWidth = 2;
    static constexpr const WaitTable& kSeqWaits = gbaWaitSeq16;
    static constexpr const WaitTable& kNonSeqWaits = gbaWaitNonSeq16;
    static s32 seqWait(u32 address) { return gbaCodeWaitSeq16(address); }
    static s32 nonSeqWait(u32 address) { return gbaCodeWaitNonSeq16(address); }
};

// Points the processor at `target`, whose low bits are dropped, and returns the address taken. A handler that calls
// this reports `kJumped`.
template <class State> u32 jumpTo(u32 target) {
    const u32 address = target & ~(State::kWidth - 1);
    armNextInsnAddr = address;
    reg(arm::PC) = address + State::kWidth;
    return address;
}

inline u32 jumpInCurrentState(u32 target) {
    return armIsArmState ? jumpTo<Arm>(target) : jumpTo<Thumb>(target);
}

// One cycle and a sequential fetch at the executing instruction's own address.
template <class State> s32 ownFetchCycles() {
    return 1 + State::seqWait(armNextInsnAddr - State::kWidth);
}

// A jump takes three fetches. Which of them meets the prefetch buffer first differs from instruction to instruction.
enum class Refill { SeqFirst, NonSeqFirst };

template <class State, Refill Order> s32 refillCycles(u32 target) {
    if (gbaPrefetchCounter == 0 || !isOnCartridgeBus(target)) [[likely]] {
        gbaPrefetchCounter = 0;
        return 3 + 2 * State::kSeqWaits[waitRegionOf(target)] + State::kNonSeqWaits[waitRegionOf(target)];
    }

    s32 cycles = 3;
    if (Order == Refill::NonSeqFirst)
        cycles += State::nonSeqWait(target);
    cycles += State::seqWait(target);
    cycles += State::seqWait(target);
    if (Order == Refill::SeqFirst)
        cycles += State::nonSeqWait(target);
    return cycles;
}

// B and BL. What the prefetch buffer still holds afterwards is of no use.
template <class State, Refill Order> Cost branchTo(u32 target) {
    const s32 cycles = refillCycles<State, Order>(jumpTo<State>(target));
    gbaPrefetchCounter = 0;
    return cycles | kJumped;
}

// BX: bit 0 of the target chooses the state.
template <class From> Cost branchAndExchange(u32 target) {
    const bool toArm = !bit(target, 0);
    armIsArmState = toArm;
    gbaPrefetchCounter = 0;
    const Cost cost = toArm ? branchTo<Arm, Refill::SeqFirst>(target) : branchTo<Thumb, Refill::SeqFirst>(target);
    return toArm == From::kIsArm ? cost : cost | kStatusChanged;
}

// SWI, whose own cycles stand whatever the BIOS does.
Cost callBios(u32 comment, s32 cycles);

Cost armUndefinedSlot(u32 opcode);
Cost armBreakpoint(u32 opcode);
Cost thumbBreakpoint(u32 opcode);
