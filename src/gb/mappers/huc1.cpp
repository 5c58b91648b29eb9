/*
 * Decodes HuC-1 register writes into the shared ModalRegisters record and maps the banks they
 * choose; the mode decides what the third register means.
 */
#include "gb/mappers/huc1.h"

#include <utility>

using namespace dmg;

namespace {

ModalRegisters& huc = dmgHuc1;

void writeRomBank(u32 bank) {
    if (std::exchange(huc.romBank, bank) != bank)
        dmgMapRomBank(bank);
}

void writeRomHigh(u32 bits) {
    huc.romHigh = bits;
    // High bits 1 with bank 5 map bank 1 * 32 + 5 = 37.
    dmgMapRomBank(huc.extendedRomBank());
}

}  // namespace

void dmgHuc1WriteRom(u16 address, u8 value) {
    switch (mapperRegister(address)) {
    case MapperRegister::RamEnable: huc.ramEnabled = enablesRam(value); return;
    // The mask comes before the zero test, so 0x40 becomes 0 and then bank 1.
    case MapperRegister::RomBank: return writeRomBank(zeroAsOne(value & 0x3F));
    case MapperRegister::RamBank: return huc.mode ? huc.selectRamBank(value & 3) : writeRomHigh(value & 3);
    case MapperRegister::Mode: huc.mode = value & 1; return;
    }
}

void dmgHuc1WriteRam(u16 address, u8 value) {
    dmgWriteCartRam(huc.ramEnabled, address, value);
}

void dmgHuc1Remap() {
    dmgMapRomBank(huc.romBank);
    dmgMapRamBank(huc.ramBank);
}
