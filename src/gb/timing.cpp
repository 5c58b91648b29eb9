#include "gb/timing.h"

#include "common/sound_settings.h"
#include "gb/cpu/processor.h"
#include "gb/model.h"
#include "gb/serial.h"
#include "gb/sgb/receiver.h"
#include "gb/sound.h"
#include "gb/timer.h"
#include "gb/video/lcd.h"

#include <algorithm>
#include <utility>

namespace {

// What `dmgQuietCycles` was when the devices last caught up.
s32 quietAtLastStep = 0;

// Sound is timed in double-speed cycles.
int soundShift() {
    return dmgDoubleSpeed ? 0 : 1;
}

void stepSound(int cycles) {
    soundCyclesLeft -= cycles << soundShift();
    while (soundCyclesLeft < 0) {
        soundCyclesLeft += soundCyclesPerFrame;
        dmgSoundTick();
    }
}

void stepDevices(int cycles) {
    dmgRunBudget -= cycles;
    if (dmgSgbTimeout)
        dmgSgbCountTimeout(cycles);
    dmgStepLcd(cycles);
    if (dmgSerialShifting())
        dmgStepSerial(cycles);
    stepSound(cycles);
    dmgStepTimer(cycles);
}

// The cycles that the devices are behind; they are taken to have been paid.
int takeLag() {
    return std::exchange(quietAtLastStep, dmgQuietCycles) - dmgQuietCycles;
}

void setQuiet(int cycles) {
    dmgQuietCycles = quietAtLastStep = cycles;
}

int cyclesOfQuiet() {
    int cycles = std::min({dmgRunBudget, dmgCyclesToLcdEvent(), (soundCyclesLeft >> soundShift()) + 1});
    if (dmgSerialShifting())
        cycles = std::min(cycles, dmgSerialCountdown);
    if (dmgTimerOn)
        cycles = std::min(cycles, dmgCyclesToTimerOverflow());
    return cycles;
}

// The display machine and the line compare stay one cycle behind their leaders at either speed.
void rescaleCountdowns() {
    for (s32* countdown : {&dmgModeCountdown, &dmgLyCountdown, &dmgSerialCountdown})
        *countdown = dmgDoubleSpeed ? *countdown * 2 : *countdown >> 1;
    for (s32* countdown : {&dmgDisplayCountdown, &dmgLycCountdown})
        *countdown = dmgDoubleSpeed ? *countdown * 2 - 1 : (*countdown + 1) >> 1;
}

}  // namespace

void dmgSetPeriods() {
    const int scale = dmgDoubleSpeed ? 2 : 1;
    dmgOamPeriod = 20 * scale;
    dmgTransferPeriod = 43 * scale;
    dmgHblankPeriod = 51 * scale;
    dmgLinePeriod = dmgOamPeriod + dmgTransferPeriod + dmgHblankPeriod;
    dmgVblankPeriod = 10 * dmgLinePeriod;
    dmgSerialPeriod = 128 * scale;
    dmgLine153Length = dmgDoubleSpeed ? 3 : dmgHardware == DmgHardware::Gba ? 2 : 1;
}

void dmgSwitchSpeed() {
    dmgEndQuiet();
    dmgDoubleSpeed = !dmgDoubleSpeed;
    rescaleCountdowns();
    dmgSetPeriods();

    // The clock takes most of a frame to settle, and the screen goes dark meanwhile.
    dmgPendingCycles += 134 * dmgLinePeriod + (dmgDoubleSpeed ? 74 : 37);
    dmgLineBlank = true;
}

void dmgBeginRun(int budget) {
    dmgRunBudget = budget;
    setQuiet(0);
}

void dmgCatchUp() {
    if (const int lag = takeLag())
        stepDevices(lag);
}

void dmgEndQuiet() {
    dmgCatchUp();
    setQuiet(0);
}

void dmgReachEvent(int lastCycles) {
    int lag = takeLag();

    // Only the LCD that is going dark cares how the cycles are divided into steps.
    if (!dmgLcdOn() && lag > lastCycles)
        stepDevices(std::exchange(lag, lastCycles) - lastCycles);
    stepDevices(lag);
    setQuiet(cyclesOfQuiet());
}

int dmgCyclesToNextEvent(int limit) {
    dmgCatchUp();
    int cycles = std::min(limit, dmgLyCountdown);
    if (dmgLcdOn())
        cycles = std::min({cycles, dmgModeCountdown, dmgDisplayCountdown, dmgLycCountdown});
    if (dmgSerialActive)
        cycles = std::min(cycles, dmgSerialCountdown);
    if (dmgTimerOn)
        cycles = std::min(cycles, dmgCyclesToTimerTick());
    return dmgIrqHoldOff ? 1 : std::max(cycles, 1);
}
