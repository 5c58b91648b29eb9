// The instructions that do not execute: undefined encodings and breakpoints.

#include "processor/instruction.h"
#include "processor/slice.h"
#include "processor/status.h"

namespace {

constexpr int kTrapSignal = 5;

// Steps back, so that a debugger finds the processor standing before the breakpoint.
template <class State> Cost stopAtBreakpoint(u32 comment) {
    reg(arm::PC) -= State::kWidth;
    armNextInsnAddr -= State::kWidth;
    armDebuggerSignalHook(kTrapSignal, comment);
    armReloadPipeline();
    return kBreakpointMet;
}

}  // namespace

Cost armUndefinedSlot(u32) {
    const s32 cycles = armIsArmState ? ownFetchCycles<Arm>() : ownFetchCycles<Thumb>();
    gbaRaiseUndefined();
    return leavingLoop(cycles);
}

Cost armBreakpoint(u32 opcode) {
    return stopAtBreakpoint<Arm>(bits(opcode, 8, 12) << 4 | bits(opcode, 0, 4));
}

Cost thumbBreakpoint(u32 opcode) {
    return stopAtBreakpoint<Thumb>(bits(opcode, 0, 8));
}
