/*
 * Handles MBC1 banking and recognises multi-game boards from two signs in their register writes.
 * Once both are seen, the two high bits choose a game of sixteen banks instead of extending the
 * ROM bank or choosing RAM.
 */
#include "gb/mappers/mbc1.h"

using namespace dmg;

namespace {

// A menu selects bank 1 at this very address, and then mode 1 although it has no RAM.
constexpr u16 kMenuAddress = 0x2100;
constexpr u32 kSawMenuAddress = 1;
constexpr u32 kSawModeWithoutRam = 2;

constexpr u32 kBanksPerGame = 16;

DmgMbc1& mbc = dmgMbc1;

bool isMulticart() {
    return mbc.multicart == (kSawMenuAddress | kSawModeWithoutRam);
}

u32 firstBankOfGame() {
    // Game 2 begins at bank 32.
    return (mbc.romHigh & 3) * kBanksPerGame;
}

void mapRom() {
    if (isMulticart())
        dmgMapRomBank(firstBankOfGame() + mbc.romBank % kBanksPerGame);
    else
        dmgMapRomBank(mbc.mode ? mbc.romBank : mbc.extendedRomBank());
}

void writeRomBank(u16 address, u8 value) {
    // A plain assignment drops the mode sign, so that sign must come after this one to count.
    if (address == kMenuAddress && value == 1)
        mbc.multicart = kSawMenuAddress;
    // So 0x20 becomes 0x21, while 0x45 passes whole and is wrapped by the ROM size.
    const u32 bank = value & 0x1F ? value : value + 1;  // the test for bank 0 sees only five bits
    if (bank == mbc.romBank)
        return;
    mbc.romBank = bank;
    mapRom();
}

void writeRomHigh(u32 bits) {
    mbc.romHigh = bits;
    // Mode 0 shows RAM bank 0, and the record follows.
    mbc.ramBank = 0;
    dmgMapRomBank(mbc.extendedRomBank());
    dmgMapRamBank(0);
}

void selectGame(u32 game) {
    mbc.romHigh = game;
    // The low area moves too, so the game finds its own first bank at 0x0000: game 2 gets banks 32
    // and 33.
    dmgMapLowRom(firstBankOfGame());
    dmgMapRomBank(firstBankOfGame() + 1);
}

void writeRamBank(u32 bank) {
    if (!dmgCartHasRam() && isMulticart())
        selectGame(bank);
    else if (!dmgCartHasRam())
        mbc.multicart = 0;

    if (bank == mbc.ramBank)
        return;
    mbc.selectRamBank(bank);
    // On a multi-game board romHigh is the game's number and has to survive.
    if (!isMulticart())
        mbc.romHigh = 0;
}

void writeMode(u32 mode) {
    mbc.mode = mode;
    if (mode) {
        // A cartridge with RAM cannot be a multi-game board here, so both signs are dropped.
        mbc.multicart = dmgCartHasRam() ? 0 : mbc.multicart | kSawModeWithoutRam;
        mbc.selectRamBank(mbc.ramBank & 3);
        dmgMapRomBank(mbc.romBank);
    } else {
        // ramBank is left alone, so a return to mode 1 selects it again.
        dmgMapRamBank(0);
        dmgMapRomBank(mbc.extendedRomBank());
    }
}

}  // namespace

void dmgMbc1WriteRom(u16 address, u8 value) {
    switch (mapperRegister(address)) {
    case MapperRegister::RamEnable: mbc.ramEnabled = enablesRam(value); return;
    case MapperRegister::RomBank: return writeRomBank(address, value);
    case MapperRegister::RamBank: return mbc.mode ? writeRamBank(value & 3) : writeRomHigh(value & 3);
    case MapperRegister::Mode: return writeMode(value & 1);
    }
}

void dmgMbc1WriteRam(u16 address, u8 value) {
    dmgWriteCartRam(mbc.ramEnabled, address, value);
}

u8 dmgMbc1ReadRam(u16 address) {
    return dmgReadCartRam(mbc.ramEnabled, address);
}

void dmgMbc1Remap() {
    if (isMulticart())
        dmgMapLowRom(firstBankOfGame());
    mapRom();
    dmgMapRamBank(mbc.mode ? mbc.ramBank : 0);
}
