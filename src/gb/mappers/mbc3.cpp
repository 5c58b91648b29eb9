/*
 * Runs the MBC3's banking and its clock. Selecting a clock register sets ramBank to kNoBank, which
 * turns RAM accesses into clock accesses. Writes change the live registers, reads return the
 * latched copy, and dmgMbc3UpdateClock adds elapsed time before a latch or a write.
 */
#include "gb/mappers/mbc3.h"

#include "common/host.h"
#include "common/run_settings.h"
#include "gb/mappers/banks.h"

using namespace dmg;

namespace {

enum ClockRegister { kSeconds = 8, kMinutes, kHours, kDays, kControl };

constexpr u32 kDayHighBit = 0x01;
constexpr u32 kDayCarry = 0x80;
constexpr u32 kDayRange = 512;

DmgMbc3& mbc = dmgMbc3;
DmgMbc3Clock::Registers& live = dmgMbc3Clock.live;

void setDays(u32 days) {
    // The ninth bit is kept both in days and in control, and this keeps the two equal: day 300
    // sets bit 0 of control.
    live.days = days % kDayRange;
    live.control = (live.control & ~kDayHighBit) | live.days >> 8;
}

void selectRamOrClock(u8 value) {
    // Values below 8 choose a RAM bank even while RAM is disabled; the clock can be chosen only
    // while it is enabled.
    if (value < kSeconds) {
        mbc.ramBank = value;
        mbc.ramOffset = value * kRamBankSize;
        dmgMapRamBank(value);
    } else if (mbc.ramEnabled) {
        mbc.ramBank = DmgMbc3::kNoBank;
        mbc.clockRegister = value;
    }
}

void writeLatch(u8 value) {
    // The latch takes a 0 and then a 1. A second 1 copies nothing, and values above 1 leave the
    // sequence as it stands.
    if (value == 1 && mbc.latch == 0) {
        dmgMbc3UpdateClock();
        dmgMbc3Clock.latched = live;
    }
    if (value <= 1)
        mbc.latch = value;
}

void writeClock(u8 value) {
    // Time already elapsed must be added to the old values, before one of them is replaced.
    dmgMbc3UpdateClock();
    switch (mbc.clockRegister) {
    case kSeconds: live.seconds = value; break;
    case kMinutes: live.minutes = value; break;
    case kHours: live.hours = value; break;
    // Only the low eight bits change: day 300 with 5 written becomes 256 + 5 = 261.
    case kDays: setDays((live.days & ~0xFF) | value); break;
    case kControl:
        live.control = value;
        // Bit 0 of the value becomes day bit 8: on day 300, writing 0 leaves day 44.
        setDays((value & kDayHighBit) << 8 | (live.days & 0xFF));
        break;
    default: return;
    }
    noteBatteryWrite();
}

u8 readClock(u16 address) {
    const DmgMbc3Clock::Registers& latched = dmgMbc3Clock.latched;
    switch (mbc.clockRegister) {
    case kSeconds: return latched.seconds;
    case kMinutes: return latched.minutes;
    case kHours: return latched.hours;
    // The return type cuts this to eight bits; the ninth is read through control.
    case kDays: return latched.days;
    case kControl: return latched.control;
    default: return dmgReadDisabledRam(address);
    }
}

}  // namespace

void dmgMbc3WriteRom(u16 address, u8 value) {
    switch (mapperRegister(address)) {
    case MapperRegister::RamEnable: mbc.ramEnabled = enablesRam(value); return;
    case MapperRegister::RomBank: return dmgMapRomBank(mbc.romBank = zeroAsOne(value & 0x7F));
    case MapperRegister::RamBank: return selectRamOrClock(value);
    case MapperRegister::Mode: return writeLatch(value);
    }
}

void dmgMbc3WriteRam(u16 address, u8 value) {
    if (mbc.ramEnabled && mbc.clockSelected())
        writeClock(value);
    else
        dmgWriteCartRam(mbc.ramEnabled, address, value);
}

u8 dmgMbc3ReadRam(u16 address) {
    return mbc.ramEnabled && mbc.clockSelected() ? readClock(address) : dmgReadCartRam(mbc.ramEnabled, address);
}

void dmgMbc3Remap() {
    dmgMapRomBank(mbc.romBank);
    if (!mbc.clockSelected())
        dmgMapRamBank(mbc.ramBank);
}

void dmgMbc3UpdateClock() {
    // A stored clock may have the ninth bit in only one of its two places.
    const s64 days = (live.days | (live.control & kDayHighBit) << 8) + live.catchUp(dmgMbc3Clock.lastUpdate);
    // Day 511 plus two days is 513, which sets the carry and leaves day 1. The carry then stays
    // until the game writes control.
    if (days >= kDayRange)
        live.control |= kDayCarry;
    setDays(days);
}

void dmgMbc3StartClock() {
    const std::tm now = hostLocalTime();
    live.setTo(now);
    setDays(now.tm_yday);
    dmgMbc3Clock.lastUpdate = hostUnixTime();
}
