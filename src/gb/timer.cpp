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

// A bit of the divider's rising count of machine cycles. The counter runs down, so it holds that count inverted.
bool countBitHigh(s32 mask) {
    return !(dmgSystemCounter & mask);
}

// Switching off is a falling edge when the selected bit was high. A switch-on or a change of frequency follows the
// console's own, odder rules on the count's bits.
bool tacWriteTicks(s32 oldPeriod) {
    const bool selectedHigh = countBitHigh(dmgTimerPeriod >> 1);
    if (dmgTacFreqChanged)
        return dmgTimerCountdown > 1 && dmgTimerIndex != 0 && countBitHigh(0x80) && !selectedHigh;
    if (dmgTimerOn)
        return dmgTimerIndex >= 2 && countBitHigh(0x80) && !selectedHigh && countBitHigh(dmgTimerPeriod >> 5);
    // Switching off drops the bit that the old frequency selected, whatever frequency the write selects.
    return countBitHigh(oldPeriod >> 1);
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

// Clearing the divider drops the selected bit when it was high.
void dmgWriteDiv() {
    if (dmgTimerOn && countBitHigh(dmgTimerPeriod >> 1))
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

    const s32 oldPeriod = dmgTimerPeriod;
    dmgTimerIndex = value & kTacFrequency;
    dmgTimerPeriod = dmgTimerPeriods[dmgTimerIndex];
    if (tacWriteTicks(oldPeriod))
        tick();
}
