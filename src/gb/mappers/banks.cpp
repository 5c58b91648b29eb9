/*
 * Maps ROM and RAM banks into the address space and guards access to cartridge RAM for the
 * mappers. They pass bank numbers unchecked, and the size masks wrap them here.
 */
#include "gb/mappers/banks.h"

#include "common/run_settings.h"
#include "gb/cartridge.h"
#include "gb/cpu/processor.h"
#include "gb/memory.h"
#include "gb/model.h"

using namespace dmg;

namespace {

u8* romBank(u32 bank) {
    // The product is taken before the mask: with a mask of 0x7FFFF, bank 0x21 gives 0x84000, which
    // wraps to 0x4000, bank 1.
    return &dmgRom[bank * kRomBankSize & dmgRomSizeMask];
}

}  // namespace

void ModalRegisters::selectRamBank(u32 bank) {
    // The record keeps the number unwrapped; wrapping happens in the mapping alone.
    ramBank = bank;
    ramOffset = bank * kRamBankSize;
    dmgMapRamBank(bank);
}

bool dmgCartHasRam() {
    return dmgCartRamSize != 0;
}

void dmgMapLowRom(u32 bank) {
    dmgMapPages(0, romBank(bank), kRomBankSize);
}

void dmgMapRomBank(u32 bank) {
    dmgMapPages(kRomBankSize, romBank(bank), kRomBankSize);
}

void dmgMapRamBank(u32 bank) {
    if (!dmgCartRam.empty())
        dmgMapPages(kCartRam, &dmgCartRam[bank * kRamBankSize & dmgCartRamMask], kRamBankSize);
}

u8 dmgReadCartRam(bool enabled, u16 address) {
    return enabled ? dmgMappedByte(address) : dmgReadDisabledRam(address);
}

void dmgWriteCartRam(bool enabled, u16 address, u8 value) {
    if (!enabled || !dmgCartHasRam())
        return;
    dmgMappedByte(address) = value;
    noteBatteryWrite();
}

// A flash card leaves the lines floating, and they settle into patterns.
u8 dmgReadDisabledRam(u16 address) {
    constexpr u8 kFirstPagePattern[] = {0x80, 0xFF, 0xF0, 0x00, 0x30, 0xBF, 0xBF, 0xBF};
    if (!dmgGenericFlashCart)
        return 0xFF;
    // The pattern repeats every eight bytes, so 0xA009 reads entry 1, 0xFF.
    if (address < kCartRam + kPageSize)
        return kFirstPagePattern[address % 8];
    if (dmgRegPC >= kHighRam)
        return 0xFF;
    if (dmgHardware == DmgHardware::Gba)
        return address & 1 ? 0xFB : 0x7A;
    return 0x0A;
}
