/*
 * Carries a waiting interrupt to the processor. A running processor first gets a delay, which the
 * frame loop counts down, and the check that finds it at zero raises the interrupt; a sleeping one
 * with no delay under way is woken at once.
 */
#include "gba/interrupts.h"

#include "processor/bus.h"
#include "processor/registers.h"
#include "processor/status.h"

#include <algorithm>

namespace {

constexpr s32 kIrqLatency = 7;
constexpr u16 kWakesFromStop = irq::Serial | irq::Keypad | irq::Cartridge;

u16 enabledRequests() {
    return gbaShadow(io::IME) & 1 ? gbaShadow(io::IE) & gbaShadow(io::IF) : 0;
}

void wake() {
    gbaHalted = gbaStopped = false;
    gbaHaltState = 0;
}

}  // namespace

bool gbaInterruptLineActive() {
    return enabledRequests() != 0;
}

void gbaHalt() {
    gbaHalted = true;
    gbaHaltState = -1;
    gbaEndSlice();
}

void gbaStop() {
    gbaHalt();
    gbaStopped = true;
}

void gbaCheckInterrupts() {
    if (!armIrqAllowed || (enabledRequests() & (gbaStopped ? kWakesFromStop : 0xFFFF)) == 0)
        return;

    gbaBiosCallCycles = 0;  // an emulated call has done its work already, and must not hold the handler up
    if (!gbaIrqPending && !gbaHalted) {
        gbaIrqPending = true;
        gbaIrqDelayCycles = kIrqLatency;
        // The next event was worked out before this delay existed, so without this the processor
        // could run past its end.
        gbaNextEventAt = std::min(gbaNextEventAt, kIrqLatency);
    } else if (!gbaIrqPending || gbaIrqDelayCycles == 0) {
        gbaRaiseIrq();
        gbaIrqPending = false;
        wake();
    }
}

void gbaResetInterrupts() {
    wake();
    gbaIrqPending = false;
    gbaIrqDelayCycles = 0;
}
