/*
 * Emulates the MBC7's tilt registers and serial EEPROM. Writes to one port carry chip select,
 * clock and data bits; rising clock edges feed clockIn, which steps through the phases of a
 * command, and falling edges shift a read word out. A written word waits in the buffer until the
 * chip is selected again.
 */
#include "gb/mappers/mbc7.h"

#include "common/host.h"
#include "common/run_settings.h"
#include "gb/mappers/banks.h"
#include "gb/memory.h"

#include <utility>

using namespace dmg;

namespace {

using Phase = DmgMbc7::Phase;

enum Register { kTiltXLow = 2, kTiltXHigh, kTiltYLow, kTiltYHigh, kEeprom = 8 };
// This is 0xA080, as bits 4 to 7 of the address choose the register.
constexpr u16 kEepromPort = kCartRam + 16 * kEeprom;

constexpr u8 kChipSelect = 0x80;
constexpr u8 kSerialClock = 0x40;
constexpr u8 kDataIn = 0x02;

// A command is a start bit, two bits and an address. Command 0 takes two more bits from the top of the address.
enum Command { kExtended, kWrite, kRead, kErase };
enum ExtendedCommand { kDisableWriting, kWriteAll, kEraseAll, kEnableWriting };

constexpr u32 kWords = kDmgMbc7EepromSize / 2;
constexpr u32 kWordBits = 16;
constexpr u16 kErased = 0xFFFF;

DmgMbc7& mbc = dmgMbc7;

// High byte first.
u8* word(u32 address) {
    // The words live in the cartridge RAM area of dmgMemory, two bytes apiece, and the address
    // wraps at 256.
    return &dmgMemory[kCartRam + 2 * (address % kWords)];
}

void program(u32 address, u16 value) {
    if (!mbc.writeEnabled)
        return;
    word(address)[0] = value >> 8;
    word(address)[1] = value & 0xFF;
    noteBatteryWrite();
}

void enter(Phase phase) {
    mbc.phase = phase;
    // Bits are counted afresh in each phase. The buffer is not cleared, so its users take just the
    // low bits they need.
    mbc.bitCount = 0;
}

u32 extendedCommand() {
    // The top two of eight address bits: 0xC0 gives 3, which enables writing.
    return mbc.address >> 6;
}

void select() {
    // This selection completes the write and does not arm the start bit, so the next command needs
    // another selection.
    if (mbc.phase == Phase::WritePending) {
        program(mbc.address, mbc.buffer);
        mbc.dataOut = 1;  // ready
    } else {
        mbc.awaitingStartBit = true;
    }
    enter(Phase::Idle);
}

void takeAddress() {
    mbc.address = mbc.buffer % kWords;
    enter(Phase::Data);
    // These two commands carry no data, so they end with the address.
    if (mbc.command == kExtended && (extendedCommand() == kDisableWriting || extendedCommand() == kEnableWriting)) {
        mbc.writeEnabled = extendedCommand() == kEnableWriting;
        enter(Phase::Idle);
    }
}

void takeWord() {
    if (mbc.command == kErase || (mbc.command == kExtended && extendedCommand() == kEraseAll))
        mbc.buffer = kErased;
    // A single word reads as busy until the next selection stores it; a command for the whole chip
    // fills the 256 words at once.
    if (mbc.command != kExtended)
        mbc.dataOut = 0;  // busy
    else
        for (u32 address = 0; address < kWords; ++address)
            program(address, mbc.buffer);
    enter(Phase::WritePending);
}

void clockIn(bool bit) {
    if (mbc.awaitingStartBit) {
        // Zeros ahead of the start bit are passed over.
        mbc.awaitingStartBit = !bit;
        if (bit)
            enter(Phase::Command);
        return;
    }
    if (mbc.phase != Phase::Command && mbc.phase != Phase::Address && mbc.phase != Phase::Data)
        return;

    mbc.buffer = u16(mbc.buffer << 1 | bit);
    ++mbc.bitCount;
    if (mbc.phase == Phase::Command && mbc.bitCount == 2) {
        mbc.command = mbc.buffer & 3;
        enter(Phase::Address);
    } else if (mbc.phase == Phase::Address && mbc.bitCount == 8) {
        takeAddress();
    } else if (mbc.phase == Phase::Data && mbc.command == kRead) {
        // The first data clock loads the word over the bit just shifted in, and its falling edge
        // puts out the top bit.
        mbc.buffer = word(mbc.address)[0] << 8 | word(mbc.address)[1];
        enter(Phase::ReadingOut);
    } else if (mbc.phase == Phase::Data && mbc.bitCount == kWordBits) {
        takeWord();
    }
}

void clockOut() {
    mbc.dataOut = mbc.buffer >> (kWordBits - 1) & 1;
    mbc.buffer = u16(mbc.buffer << 1);
    if (++mbc.bitCount == kWordBits)
        enter(Phase::Idle);
}

}  // namespace

void dmgMbc7WriteRom(u16 address, u8 value) {
    if (mapperRegister(address) == MapperRegister::RomBank) {
        mbc.romBank = zeroAsOne(value & 0x7F);
        dmgMbc7Remap();
    } else if (mapperRegister(address) == MapperRegister::RamBank && value < 8) {
        mbc.ramBank = value;
        mbc.ramOffset = value * kRamBankSize;
        // Whatever the bank, the same memory is mapped, since the EEPROM's words lie there.
        dmgMapPages(kCartRam, &dmgMemory[kCartRam], kRamBankSize);
    }
}

void dmgMbc7WriteRam(u16 address, u8 value) {
    if (address != kEepromPort)
        return;
    // Both old levels are saved before anything acts, because the work is done on edges, not
    // levels.
    const bool wasSelected = std::exchange(mbc.chipSelect, bool(value & kChipSelect));
    const bool clockWasHigh = std::exchange(mbc.serialClock, bool(value & kSerialClock));
    // Selection goes first, so a write that raises both lines can already clock in a start bit.
    if (mbc.chipSelect && !wasSelected)
        select();
    if (mbc.serialClock && !clockWasHigh)
        clockIn(value & kDataIn);
    else if (!mbc.serialClock && clockWasHigh && mbc.phase == Phase::ReadingOut)
        clockOut();
}

u8 dmgMbc7ReadRam(u16 address) {
    switch (const int reg = address >> 4 & 0x0F) {
    case kTiltXLow: return hostTilt().x;
    case kTiltXHigh: return hostTilt().x >> 8;
    case kTiltYLow: return hostTilt().y;
    case kTiltYHigh: return hostTilt().y >> 8;
    case kEeprom: return mbc.dataOut;
    // Unused registers below the EEPROM's read 0, those above it as an undriven bus.
    default: return reg < kEeprom ? 0 : dmgReadDisabledRam(address);
    }
}

void dmgMbc7Remap() {
    dmgMapRomBank(mbc.romBank);
}
