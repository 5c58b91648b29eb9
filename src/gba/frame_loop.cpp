// The Advance's heartbeat. The processor runs up to the next event, then the devices catch up with it, and so on until
// the caller's cycles are spent.

#include "common/sound_settings.h"
#include "gba/core.h"
#include "gba/dma.h"
#include "gba/interrupts.h"
#include "gba/lcd.h"
#include "gba/sound/sound.h"
#include "gba/timers.h"
#include "processor/registers.h"

#include <algorithm>

namespace {

// A repeating DMA can take longer than its own period, and then its debt never ends.
constexpr s32 kMostOverdraft = 10 * kGbaFrameCycles;

void countDown(s32& cycles, s32 elapsed) {
    cycles = std::max(cycles - elapsed, 0);
}

// As much of a debt as fits before the next event.
s32 takeInstalment(s32& owed) {
    const s32 cycles = std::min(owed, gbaNextEventAt);
    owed -= cycles;
    return cycles;
}

// Runs the processor, or lets its sleep pass, until the slice is over. False at a breakpoint.
bool runProcessor() {
    s32 slept = 0;
    do {
        if (gbaHalted || gbaBiosCallCycles != 0) {
            slept = gbaNextEventCycles();
            gbaCyclesDone += slept;
        } else if (!(armIsArmState ? armRunSlice() : thumbRunSlice())) {
            return false;
        }
    } while (gbaCyclesDone < gbaNextEventAt);
    countDown(gbaBiosCallCycles, slept);
    return true;
}

// One call of `gbaRunCycles`.
class Run {
public:
    explicit Run(s32 budget) : budget_(budget) {}

    void toEnd() {
        gbaCyclesDone = 0;
        gbaNextEventAt = gbaNextEventCycles();
        do {
            gbaNextEventAt = std::min(gbaNextEventAt, budget_);
            if (!runProcessor())
                return endAtBreakpoint();
            catchUp();
        } while (budget_ > 0);
    }

private:
    // The instructions before a breakpoint took their time, too: a game's timers must not show that it was stopped.
    void endAtBreakpoint() {
        gbaEndSlice();
        if (gbaCyclesDone > 0)
            catchUp();
    }

    // The devices take their time in steps that never pass an event: the slice, then what its last instruction took
    // beyond it, and after each step whatever time a DMA has claimed.
    void catchUp() {
        overshoot_ = gbaCyclesDone - gbaNextEventAt;
        gbaCyclesDone = 0;
        gbaDmaBusActive = false;
        for (s32 elapsed = gbaNextEventAt;; elapsed = takeInstalment(overshoot_)) {
            advanceDevices(elapsed);
            spendDmaTime();
            gbaCheckInterrupts();
            if (overshoot_ <= 0)
                break;
        }

        if (gbaTimerWritePending) {
            gbaApplyTimers();
            gbaNextEventAt = gbaNextEventCycles();
        }
    }

    void spendDmaTime() {
        while (gbaDmaPendingCycles > 0 && budget_ > -kMostOverdraft) {
            gbaDmaBusActive = true;
            advanceDevices(takeInstalment(gbaDmaPendingCycles));
        }
        gbaDmaPendingCycles = 0;
    }

    void advanceDevices(s32 elapsed) {
        countDown(gbaIrqDelayCycles, elapsed);

        gbaLcdCountdown -= elapsed;
        if (gbaLcdCountdown <= 0) {
            const FrameEnd end = gbaLcdEvent();
            overshoot_ += end.cheatCycles;
            if (end.pause)
                budget_ = std::min(budget_, 0);
        }

        soundCyclesLeft -= elapsed;
        if (soundCyclesLeft <= 0) {
            gbaSoundTick();
            soundCyclesLeft += soundCyclesPerFrame;
        }

        if (!gbaStopped)
            gbaAdvanceTimers(elapsed);

        budget_ -= elapsed;
        gbaNextEventAt = gbaNextEventCycles();
    }

    s32 budget_;
    s32 overshoot_ = 0;
};

}  // namespace

s32 gbaNextEventCycles() {
    s32 cycles = gbaCyclesToTimerEvent(std::min(gbaLcdCountdown, soundCyclesLeft));
    for (const s32 delay : {gbaBiosCallCycles, gbaIrqDelayCycles})
        if (delay != 0)
            cycles = std::min(cycles, delay);
    return std::max(cycles, 1);  // time moves on even when a device has fallen behind
}

void gbaRunCycles(int budget) {
    Run(budget).toEnd();
}
