// The instructions that hand control to somebody else: software interrupts, undefined encodings and breakpoints.

#include "processor/bus.h"
#include "processor/instruction.h"
#include "processor/slice.h"
#include "processor/status.h"

#include <utility>

namespace {

// Steps back, so that a debugger finds the processor standing before the breakpoint.
template <class State> Cost stopAtBreakpoint(u32 comment) {
    reg(arm::PC) -= State::kWidth;
    armNextInsnAddr -= State::kWidth;
    armDebuggerSignalHook(kTrapSignal, comment);
    return kJumped | kStatusChanged | kBreakpointMet;
}

}  // namespace

Cost callBios(u32 comment, s32 cycles) {
    const auto position = [] { return std::pair(armNextInsnAddr, armIsArmState); };
    const auto before = position();
    gbaPrefetchCounter = 0;
    gbaBiosCall(comment);
    return cycles | (position() != before ? kJumped : 0) | kStatusChanged;
}

Cost armUndefinedSlot(u32) {
    const s32 cycles = armIsArmState ? ownFetchCycles<Arm>() : ownFetchCycles<Thumb>();
    gbaRaiseUndefined();
    return cycles | kJumped | kStatusChanged;
}

Cost armBreakpoint(u32 opcode) {
    return stopAtBreakpoint<Arm>(bits(opcode, 8, 12) << 4 | bits(opcode, 0, 4));
}

Cost thumbBreakpoint(u32 opcode) {
    return stopAtBreakpoint<Thumb>(bits(opcode, 0, 8));
}
