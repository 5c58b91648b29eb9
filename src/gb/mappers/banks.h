// What all mappers have in common. The board has only as many address lines as its chips need, so a bank number that is
// too large wraps round. Each mapper's record is laid out as a save state holds it.
#pragma once

#include "common/types.h"

namespace dmg {

constexpr u32 kRomBankSize = 0x4000;
constexpr u32 kRamBankSize = 0x2000;

// A write to ROM goes to one of four registers, by the quarter of the ROM area it falls in.
enum class MapperRegister { RamEnable, RomBank, RamBank, Mode };

inline MapperRegister mapperRegister(u16 address) {
    return MapperRegister(address >> 13 & 3);
}

inline bool enablesRam(u8 value) {
    return (value & 0x0A) == 0x0A;
}

// Most mappers cannot show bank 0 a second time.
inline u32 zeroAsOne(u32 bank) {
    return bank ? bank : 1;
}

// The registers of the MBC1 and of the chips modelled on it, whose third register is either two more bits of the ROM
// bank (mode 0) or the RAM bank (mode 1).
struct ModalRegisters {
    u32 ramEnabled = 0;
    u32 romBank = 1;
    u32 ramBank = 0;
    u32 mode = 0;
    u32 romHigh = 0;
    u32 ramOffset = 0;

    u32 extendedRomBank() const { return romHigh * 32 + romBank; }
    void selectRamBank(u32 bank);
};

}  // namespace dmg

bool dmgCartHasRam();

void dmgMapLowRom(u32 bank);   // at 0x0000
void dmgMapRomBank(u32 bank);  // at 0x4000
void dmgMapRamBank(u32 bank);  // nothing without RAM

u8 dmgReadCartRam(bool enabled, u16 address);
void dmgWriteCartRam(bool enabled, u16 address, u8 value);

// What the bus shows when nothing on the cartridge drives it.
u8 dmgReadDisabledRam(u16 address);
