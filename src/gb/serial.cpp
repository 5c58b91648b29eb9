/*
 * Times a transfer bit by bit. A write to SC starts the countdown, and the eighth bit exchanges
 * the whole byte at once and raises the interrupt.
 */
#include "gb/serial.h"

#include "gb/registers.h"
#include "gb/timing.h"

namespace {

constexpr u8 kInternalClock = 0x01;
constexpr u8 kTransfer = 0x80;

void finishTransfer() {
    u8& data = dmgMemory[dmg::io::SB];
    data = dmgSerialHandler ? dmgSerialHandler(data) : 0xFF;
    dmgMemory[dmg::io::SC] &= ~kTransfer;
    dmgRegIf |= dmg::irq::Serial;
    dmgSerialActive = false;
    dmgSerialCountdown = dmgSerialBits = 0;
}

}  // namespace

bool dmgSerialShifting() {
    return dmgSerialActive && dmgMemory[dmg::io::SC] & kInternalClock;
}

void dmgStepSerial(int cycles) {
    // One call may cover several bits: with a period of 100, a countdown of 30 and 250 cycles,
    // three bits pass and 80 cycles remain.
    for (dmgSerialCountdown -= cycles; dmgSerialCountdown < 1; dmgSerialCountdown += dmgSerialPeriod)
        if (++dmgSerialBits == 8)
            return finishTransfer();
}

void dmgWriteSerialControl(u8 value) {
    dmgMemory[dmg::io::SC] = value;
    dmgSerialActive = value & kTransfer;
    dmgSerialBits = 0;
    if (dmgSerialActive)
        dmgSerialCountdown = dmgSerialPeriod;
}
