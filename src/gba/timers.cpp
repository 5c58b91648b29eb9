#include "gba/timers.h"

#include "gba/interrupts.h"
#include "gba/sound/sound.h"

#include <algorithm>

namespace {

constexpr s32 kCounterRange = 0x10000;
constexpr int kSoundTimerCount = 2;  // the first two can pace direct sound

std::array<u16, kTimerCount> waitingControl{};

u16 controlOf(int timer) {
    return gbaShadow(io::timer(timer, io::TM0CNT));
}

// Timer 0 has no timer before it, and ignores the bit.
bool cascades(int timer) {
    return timer != 0 && (controlOf(timer) & kTimerCascade);
}

bool countsCycles(int timer) {
    return gbaTimerOn[timer] && !cascades(timer);
}

s32 period(int timer) {
    return (kCounterRange - gbaTimerReload[timer]) << gbaTimerShift[timer];
}

// The counter starts at the reload value and overflows as it steps on from 0xFFFF, so it reads 0x10000 less the steps
// left, the one under way counted whole.
u16 counterWith(int timer, s32 ticksLeft) {
    const s32 stepsLeft = (ticksLeft + (1 << gbaTimerShift[timer]) - 1) >> gbaTimerShift[timer];
    return u16(kCounterRange - stepsLeft);
}

void storeCounter(int timer, u16 value) {
    gbaStoreIo(io::timer(timer, io::TM0D), value);
}

// Each of these two says whether the timer overflowed.
bool countCycles(int timer, s32 elapsed) {
    s32& ticks = gbaTimerTicks[timer];
    ticks -= elapsed;
    const bool overflowed = ticks <= 0;
    if (overflowed)
        ticks += period(timer);
    storeCounter(timer, counterWith(timer, ticks));
    return overflowed;
}

bool countOne(int timer) {
    const u16 counter = gbaShadow(io::timer(timer, io::TM0D)) + 1;
    storeCounter(timer, counter != 0 ? counter : gbaTimerReload[timer]);
    return counter == 0;
}

void signalOverflow(int timer) {
    if (timer < kSoundTimerCount)
        gbaSoundTimerOverflow(timer);
    if (controlOf(timer) & kTimerIrq)
        gbaRequestInterrupt(irq::Timer0 << timer);
}

// A timer that is running already keeps its countdown, whatever happens to its prescaler.
void applyControl(int timer, u16 control) {
    gbaTimerShift[timer] = kTimerShifts[control & kTimerPrescaler];
    if (!gbaTimerOn[timer] && (control & kTimerEnable)) {
        storeCounter(timer, gbaTimerReload[timer]);
        gbaTimerTicks[timer] = period(timer);
    }
    gbaTimerOn[timer] = control & kTimerEnable;
    gbaStoreIo(io::timer(timer, io::TM0CNT), control);
}

}  // namespace

void gbaWriteTimerControl(int timer, u16 value) {
    waitingControl[timer] = value;
    gbaTimerWritePending |= 1 << timer;
    gbaEndSlice();
}

void gbaApplyTimers() {
    for (int timer = 0; timer < kTimerCount; ++timer)
        if (gbaTimerWritePending & 1 << timer)
            applyControl(timer, waitingControl[timer]);
    gbaTimerWritePending = 0;
}

void gbaAdvanceTimers(s32 elapsed) {
    bool overflowed = false;
    for (int timer = 0; timer < kTimerCount; ++timer) {
        overflowed =
            gbaTimerOn[timer] && (cascades(timer) ? overflowed && countOne(timer) : countCycles(timer, elapsed));
        if (overflowed)
            signalOverflow(timer);
    }
}

s32 gbaCyclesToTimerEvent(s32 limit) {
    for (int timer = 0; timer < kTimerCount; ++timer)
        if (countsCycles(timer))
            limit = std::min(limit, gbaTimerTicks[timer]);
    return limit;
}

u16 gbaReadTimerCounter(int timer) {
    if (countsCycles(timer)) {
        const s32 ticksLeft = gbaTimerTicks[timer] - gbaCyclesDone;
        return counterWith(timer, ticksLeft > 0 ? ticksLeft : ticksLeft + period(timer));  // reloaded already
    }
    return gbaIoRegion.read<u16>(io::timer(timer, io::TM0D));
}

void gbaResetTimers() {
    gbaTimerOn.fill(false);
    gbaTimerTicks.fill(0);
    gbaTimerReload.fill(0);
    gbaTimerShift.fill(0);
}
