#include "gb/timer.h"

#include "gb/registers.h"

namespace {

constexpr u8 kTacFrequency = 3;
constexpr u8 kTacEnable = 4;

void tick() {
    if (++dmgRegTima == 0) {
        dmgRegTima = dmgRegTma;
        dmgRegIf |= dmg::irq::Timer;
    }
}

bool selectedBitSet() {
    return dmgSystemCounter & dmgTimerPeriod >> 1;
}

bool tacWriteTicks() {
    const bool topBitClear = !(dmgSystemCounter & 0x80);
    if (dmgTacFreqChanged)
        return dmgTimerCountdown > 1 && dmgTimerIndex != 0 && topBitClear && selectedBitSet();
    if (dmgTimerOn)
        return dmgTimerIndex >= 2 && topBitClear && selectedBitSet() && !(dmgSystemCounter & dmgTimerPeriod >> 5);
    return dmgTimerCountdown - 1 < dmgTimerPeriod >> 1;
}

}  // namespace

int dmgCyclesToTimerTick() {
    return (dmgSystemCounter & (dmgTimerPeriod - 1)) + 1;
}

int dmgCyclesToTimerOverflow() {
    return dmgCyclesToTimerTick() + (0xFF - dmgRegTima) * dmgTimerPeriod;
}

void dmgStepTimer(int cycles) {
    for (dmgDivCountdown -= cycles; dmgDivCountdown < 1; dmgDivCountdown += dmgDivPeriod)
        ++dmgRegDiv;

    if (dmgTimerOn) {
        dmgTimerCountdown = dmgCyclesToTimerTick() - cycles;
        for (; dmgTimerCountdown < 1; dmgTimerCountdown += dmgTimerPeriod)
            tick();
        dmgTacFreqChanged = dmgTacEnableToggled = false;
    }
    dmgSystemCounter -= cycles;
}

void dmgWriteDiv() {
    if (dmgTimerOn && selectedBitSet())
        tick();
    dmgRegDiv = 0;
    dmgDivCountdown = dmgDivPeriod;
    dmgSystemCounter = 0xFF;
}

void dmgWriteTac(u8 value) {
    const u8 changed = dmgRegTac ^ value;
    dmgTacFreqChanged = changed & kTacFrequency && dmgRegTac & value & kTacEnable;
    dmgTacEnableToggled = changed & kTacEnable;
    dmgTimerOn = value & kTacEnable;
    dmgRegTac = value;
    if (!dmgTacFreqChanged && !dmgTacEnableToggled)
        return;

    dmgTimerIndex = value & kTacFrequency;
    dmgTimerPeriod = dmgTimerPeriods[dmgTimerIndex];
    if (tacWriteTicks())
        tick();
}
