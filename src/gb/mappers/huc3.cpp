/*
 * Emulates the HuC-3, whose mode register decides whether the RAM area is memory, a command port
 * or an answer. Commands move an index over the nibble registers, and clockValue is packed from
 * the first five of them or unpacked into them again.
 */
#include "gb/mappers/huc3.h"

#include "gb/mappers/banks.h"
#include "gb/memory.h"

using namespace dmg;

namespace {

enum Mode { kRam = 0x0A, kCommand, kAnswer, kReady };
enum Command { kReadRegister = 1, kWriteRegister = 3, kSetIndexLow, kSetIndexHigh };

constexpr u32 kNoBank = ~0u;

// Where the first five registers lie in the clock value.
constexpr std::array kClockShifts{0, 4, 8, 16, 24};

DmgHuc3& huc = dmgHuc3;

// The register at the index, which moves on; null when there is none there.
u32* nextRegister() {
    // Index 6 yields the last register and wraps to 0. A larger index yields null and also returns
    // to 0.
    const u32 index = huc.index;
    huc.index = index + 1 < huc.registers.size() ? index + 1 : 0;
    return index < huc.registers.size() ? &huc.registers[index] : nullptr;
}

void writeRegister(u8 nibble) {
    if (u32* const reg = nextRegister())
        *reg = nibble;
    // The value is rebuilt from nothing, so old bits cannot linger. Registers 1, 2, 3, 4, 5 give
    // 0x05040321; the last two registers have no part in it.
    huc.clockValue = 0;
    for (size_t i = 0; i < kClockShifts.size(); ++i)
        huc.clockValue |= huc.registers[i] << kClockShifts[i];
}

void seek(u8 nibble) {
    huc.index = (huc.index & 0xF0) | nibble;
    // Clearing first also empties the two registers that the clock value does not hold.
    huc.registers = {};
    for (size_t i = 0; i < kClockShifts.size(); ++i)
        huc.registers[i] = huc.clockValue >> kClockShifts[i] & 0x0F;
    huc.readValue = 0;
}

void runCommand(u8 value) {
    // The high nibble is the command and the low one its operand: 0x37 writes 7.
    switch (value >> 4) {
    case kReadRegister: {
        const u32* const reg = nextRegister();
        huc.readValue = reg ? *reg : 0;
        return;
    }
    case kWriteRegister: return writeRegister(value & 0x0F);
    case kSetIndexLow: return seek(value & 0x0F);
    case kSetIndexHigh: huc.index &= 0x0F; return;
    default: huc.readValue = 1;
    }
}

}  // namespace

void dmgHuc3WriteRom(u16 address, u8 value) {
    switch (mapperRegister(address)) {
    case MapperRegister::RamEnable:
        huc.mode = value;
        huc.ramEnabled = value == kRam;
        if (!huc.ramEnabled)
            huc.ramBank = kNoBank;  // the bank stays mapped, and `ramOffset` remembers it
        return;
    case MapperRegister::RomBank: huc.romBank = zeroAsOne(value & 0x7F); return dmgHuc3Remap();
    case MapperRegister::RamBank:
        huc.ramBank = value & 3;
        huc.ramOffset = huc.ramBank * kRamBankSize;
        return dmgHuc3Remap();
    case MapperRegister::Mode: return;
    }
}

void dmgHuc3WriteRam(u16 address, u8 value) {
    if (huc.mode == kCommand)
        runCommand(value);
    else
        dmgWriteCartRam(huc.ramEnabled, address, value);
}

u8 dmgHuc3ReadRam(u16 address) {
    return huc.mode == kAnswer ? huc.readValue : huc.mode == kReady ? 1 : dmgMappedByte(address);
}

void dmgHuc3Remap() {
    dmgMapRomBank(huc.romBank);
    // The bank comes from ramOffset because ramBank may be kNoBank while RAM is disabled.
    dmgMapRamBank(huc.ramOffset / kRamBankSize);
}
