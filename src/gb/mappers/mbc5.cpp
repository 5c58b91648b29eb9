/*
 * Keeps the MBC5's split ROM bank number and its RAM bank, and maps both again after a bank write.
 * Bank 0 is passed on as it is, with no change to 1.
 */
#include "gb/mappers/mbc5.h"

#include "gb/mappers/banks.h"

using namespace dmg;

namespace {

constexpr u16 kHighBitAddress = 0x3000;

DmgMbc5& mbc = dmgMbc5;

}  // namespace

void dmgMbc5WriteRom(u16 address, u8 value) {
    switch (mapperRegister(address)) {
    case MapperRegister::RamEnable: mbc.ramEnabled = enablesRam(value); return;
    case MapperRegister::RomBank:
        // The range's lower half sets the low eight bits, its upper half the ninth: 1 and 0x05
        // make bank 0x105.
        if (address < kHighBitAddress)
            mbc.romBankLow = value;
        else
            mbc.romBankHigh = value & 1;
        return dmgMbc5Remap();
    case MapperRegister::RamBank:
        if (!dmgCartHasRam())
            return;
        // With rumble, 0x0B selects bank 3, as the motor bit is masked off.
        mbc.ramBank = value & (mbc.rumble ? 0x07 : 0x0F);
        mbc.ramOffset = mbc.ramBank * kRamBankSize;
        return dmgMbc5Remap();
    case MapperRegister::Mode: return;
    }
}

void dmgMbc5WriteRam(u16 address, u8 value) {
    dmgWriteCartRam(mbc.ramEnabled, address, value);
}

u8 dmgMbc5ReadRam(u16 address) {
    return dmgReadCartRam(mbc.ramEnabled, address);
}

void dmgMbc5Remap() {
    dmgMapRomBank(mbc.romBankHigh << 8 | mbc.romBankLow);
    dmgMapRamBank(mbc.ramBank);
}
