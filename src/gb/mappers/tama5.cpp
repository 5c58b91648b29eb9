/*
 * Answers two ports at the start of cartridge RAM. A write to the select port chooses a register
 * and a write to the data port fills it; the bank registers remap ROM at once, while data followed
 * by an address runs a command on the RAM or the clock. Answers are left in the mapped bytes of
 * the ports, so a read is a plain look at memory. The clock catches up with the host's time in
 * `dmgTama5UpdateClock`, which `readClock` calls before it copies digits into the RAM.
 */
#include "gb/mappers/tama5.h"

#include "common/host.h"
#include "common/run_settings.h"
#include "gb/mappers/banks.h"
#include "gb/memory.h"

#include <optional>

using namespace dmg;

namespace {

constexpr u16 kDataPort = kCartRam;
constexpr u16 kSelectPort = kCartRam + 1;

enum Register {
    kBankLow,
    kBankHigh,
    kDataLow = 4,
    kDataHigh,
    kAddressLow,
    kAddressHigh,
    kWake = 10,
    kReadLow = 12,
    kReadHigh,
    kWritePending = 15,  // data has been given, so the next address runs a command
};

// A few RAM addresses are commands to the clock.
enum Command { kSetDigit = 0x08, kReadClock = 0x18, kSetLeapPhase = 0x28, kSetMinutes = 0x44, kSetHours = 0x54 };
constexpr u32 kFirstSettableDigit = 7;

DmgTama5& tama = dmgTama5;
DmgTama5Clock::Registers& live = dmgTama5Clock.live;

u8 registerPair(Register low) {
    return tama.registers[low + 1] << 4 | tama.registers[low];
}

u32 daysInMonth() {
    constexpr u8 kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The remainder keeps the index inside the table when digit writes have made a month outside 1
    // to 12: month 13 counts as January. Every fourth year is a leap year, centuries included.
    return kLengths[(live.month - 1) % 12] + (live.month == 2 && live.year % 4 == 0);
}

void addDays(s64 days) {
    for (; days > 0; --days) {
        if (++live.day <= daysInMonth())
            continue;
        live.day = 1;
        if (++live.month <= 12)
            continue;
        live.month = 1;
        ++live.year;
    }
}

// One decimal place of the clock.
struct Digit {
    u32& number;
    u32 unit;

    u32 get() const { return number / unit % 10; }
    // The difference may wrap below zero, but the unsigned sum comes out right: putting 1 in the
    // tens of 25 adds (1 - 2) * 10 and gives 15.
    void set(u32 digit) const { number += (digit - get()) * unit; }
};

std::optional<Digit> chosenDigit() {
    switch (tama.registers[kDataLow]) {
    case 0: return Digit{live.seconds, 1};
    case 1: return Digit{live.seconds, 10};
    case 7: return Digit{live.day, 1};
    case 8: return Digit{live.day, 10};
    case 9: return Digit{live.month, 1};
    case 10: return Digit{live.month, 10};
    case 11: return Digit{live.year, 1000};
    case 12: return Digit{live.year, 100};
    default: return std::nullopt;
    }
}

void readClock() {
    dmgTama5UpdateClock();
    dmgTama5Clock.latched = live;
    if (const auto digit = chosenDigit())
        dmgTama5Ram[kReadClock] = digit->get();

    // Seconds go to 0x54, minutes to 0x64 and so on up to the month at 0x94, with one decimal
    // digit per nibble: 37 is stored as 0x37.
    size_t address = 0x54;
    for (const u32 number : {live.seconds, live.minutes, live.hours, live.day, live.month}) {
        dmgTama5Ram[address] = number / 10 << 4 | number % 10;
        address += 16;
    }
    dmgMappedByte(kDataPort) = 1;
}

void runCommand() {
    const u32 low = tama.registers[kDataLow], high = tama.registers[kDataHigh];
    switch (tama.ramAddress) {
    case kReadClock: return readClock();
    case kSetDigit:
        // The low nibble picks the digit and the high one is its value. Seconds, digits 0 and 1,
        // can be read but not set here.
        if (const auto digit = chosenDigit(); digit && low >= kFirstSettableDigit)
            digit->set(high);
        break;
    case kSetLeapPhase:
        if (low == 11)
            live.year = (live.year & ~3) | (low & 3);
        break;
    case kSetMinutes: live.minutes = high * 10 + low; break;
    case kSetHours: live.hours = high * 10 + low; break;
    default: dmgTama5Ram[tama.ramAddress] = registerPair(kDataLow);
    }
    noteBatteryWrite();
}

void writeData(u8 nibble) {
    const bool exists = tama.selected < tama.registers.size();
    dmgMappedByte(kDataPort) = exists ? nibble : 0;
    if (!exists)
        return;

    tama.registers[tama.selected] = nibble;
    switch (tama.selected) {
    case kBankLow:
    case kBankHigh:
        dmgMapRomBank(tama.romBank = registerPair(kBankLow));
        tama.registers[kWritePending] = false;
        break;
    // A new low nibble clears the high one, so the low has to be written first.
    case kDataLow: tama.registers[kDataHigh] = 0; [[fallthrough]];
    case kDataHigh: tama.registers[kWritePending] = true; break;
    case kAddressLow:
    case kAddressHigh:
        tama.ramAddress = registerPair(kAddressLow);
        // Only the high address nibble starts a command, so the low one has to be there already.
        // The flag stays set afterwards, until a bank write or a read clears it.
        if (tama.selected == kAddressHigh && tama.registers[kWritePending])
            runCommand();
    }
}

// In every four bytes of the RAM, the last two take after the first two.
void wake() {
    for (size_t address = 0; address < dmgTama5Ram.size(); ++address)
        dmgTama5Ram[address] = dmgTama5Ram[address & ~2];
    tama.ramEnabled = true;
    dmgMappedByte(kDataPort) = 1;
}

void select(u8 value) {
    tama.selected = dmgMappedByte(kSelectPort) = value;
    if (value == kWake) {
        wake();
    } else if (value == kReadLow || value == kReadHigh) {
        tama.ramAddress = registerPair(kAddressLow);
        dmgMappedByte(kDataPort) = dmgTama5Ram[tama.ramAddress] >> (value == kReadHigh ? 4 : 0) & 0x0F;
        tama.registers[kWritePending] = false;
    }
}

}  // namespace

void dmgTama5WriteRam(u16 address, u8 value) {
    if (address == kDataPort)
        writeData(value & 0x0F);
    else if (address == kSelectPort)
        select(value);
    else
        dmgWriteCartRam(tama.ramEnabled && tama.ramWindow != -1, address, value);
}

u8 dmgTama5ReadRam(u16 address) {
    return dmgMappedByte(address);
}

void dmgTama5Remap() {
    dmgMapRomBank(tama.romBank);
    dmgMapRamBank(0);
}

void dmgTama5UpdateClock() {
    addDays(live.catchUp(dmgTama5Clock.lastUpdate));
}

void dmgTama5StartClock() {
    const std::tm now = hostLocalTime();
    live.setTo(now);
    live.day = live.month = 1;
    live.year = 1970;
    // 1972 is a leap year, so 3 * 365 days from the start of 1970 reach 31 December 1972, and a
    // `tm_yday` of 0 stays there.
    addDays(3 * 365 + now.tm_yday);
    live.control = (live.control & ~1) | (now.tm_yday > 0xFF);
    dmgTama5Clock.lastUpdate = hostUnixTime();
}
