/*
 * Decodes the MBC2's two registers, which share an address range and are told apart by address bit
 * 8, and limits RAM writes to the built-in cells.
 */
#include "gb/mappers/mbc2.h"

#include "gb/mappers/banks.h"
#include "gb/memory.h"

using namespace dmg;

void dmgMbc2WriteRom(u16 address, u8 value) {
    const bool bankSelect = address & 0x100;  // this address line tells the two registers apart
    if (mapperRegister(address) == MapperRegister::RamEnable && !bankSelect) {
        dmgMbc2.ramEnabled = (value & 0x0F) == 0x0A;
    } else if (mapperRegister(address) == MapperRegister::RomBank && bankSelect) {
        dmgMbc2.romBank = zeroAsOne(value & 0x0F);
        dmgMbc2Remap();
    }
}

void dmgMbc2WriteRam(u16 address, u8 value) {
    // Writes from 0xA200 upward are dropped.
    dmgWriteCartRam(dmgMbc2.ramEnabled && address < kCartRam + kDmgMbc2RamSize, address, value);
}

void dmgMbc2Remap() {
    dmgMapRomBank(dmgMbc2.romBank);
}
