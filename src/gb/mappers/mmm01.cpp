/*
 * Turns a game's writes to ROM addresses into bank changes: the choice is kept in `mmm`, and the
 * page table is pointed at the banks it names, which `dmgMmm01Remap` can repeat from that state.
 */
#include "gb/mappers/mmm01.h"

#include <utility>

using namespace dmg;

namespace {

DmgMmm01& mmm = dmgMmm01;

u32 firstBankOfGame() {
    return mmm.outerBank * 16;
}

void mapRom() {
    dmgMapRomBank(mmm.romBank | (mmm.mode ? firstBankOfGame() : mmm.romHigh * 32));
}

void writeRomBank(u32 bank) {
    if (std::exchange(mmm.romBank, bank) != bank)
        mapRom();
}

void selectGame(u8 value) {
    mmm.romHigh = value & 3;
    // A value of 1 gives outer bank 2, whose first ROM bank is 2 * 16 = 32, the same place as
    // `romHigh` * 32.
    mmm.outerBank = u8(value << 1 | (value >> 6 & 1));
    dmgMapLowRom(firstBankOfGame());
    dmgMapRomBank(mmm.extendedRomBank());
}

}  // namespace

void dmgMmm01WriteRom(u16 address, u8 value) {
    switch (mapperRegister(address)) {
    case MapperRegister::RamEnable: mmm.ramEnabled = enablesRam(value); return;
    case MapperRegister::RomBank: return writeRomBank(zeroAsOne(value));
    case MapperRegister::RamBank: return mmm.mode ? mmm.selectRamBank(value & 3) : selectGame(value);
    case MapperRegister::Mode: mmm.mode = value & 1; return;
    }
}

void dmgMmm01WriteRam(u16 address, u8 value) {
    dmgWriteCartRam(mmm.ramEnabled, address, value);
}

void dmgMmm01Remap() {
    if (mmm.outerBank != 0)  // else the boot ROM may still be there
        dmgMapLowRom(firstBankOfGame());
    mapRom();
    dmgMapRamBank(mmm.ramBank);
}
