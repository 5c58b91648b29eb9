/*
 * Fills `dmgPageTable` by laying mappings over each other, a later one replacing the pages it
 * shares with those before.
 */
#include "gb/memory.h"

#include "gb/cartridge.h"
#include "gb/model.h"

#include <algorithm>

using namespace dmg;

u8* dmgVideoRam(int bank) {
    return dmgColourMode ? &dmgVram[bank * kVramBankSize] : &dmgMemory[kVram];
}

void dmgMapMemory() {
    dmgMapPages(0, dmgRom.data(), kVram);
    // Every page from video RAM up gets memory first, so the cartridge RAM pages have something
    // behind them when the cartridge has none.
    dmgMapPages(kVram, &dmgMemory[kVram], dmgMemory.size() - kVram);
    if (!dmgCartRam.empty())
        dmgMapPages(kCartRam, dmgCartRam.data(), kWram - kCartRam);
    if (dmgColourMode) {
        dmgSelectVramBank(dmgVramBank);
        dmgSelectWramBank(dmgWramBank);
    }

    // The boot ROM covers only part of a page, so it is laid over a copy of the cartridge's.
    if (dmgBootRomMapped) {
        std::copy_n(dmgRom.begin(), kPageSize, dmgMemory.begin());
        std::ranges::copy(dmgBootRom, dmgMemory.begin());
        dmgMapPages(0, dmgMemory.data(), kPageSize);
    }
}

void dmgSelectVramBank(int bank) {
    dmgVramBank = bank & 1;
    dmgMapPages(kVram, dmgVideoRam(dmgVramBank), kVramBankSize);
}

void dmgSelectWramBank(int bank) {
    dmgWramBank = std::max(bank & 7, 1);
    dmgMapPages(kBankedWram, &dmgWram[dmgWramBank * kPageSize], kPageSize);
}

void dmgLeaveBootRom() {
    // What changed in the copy while the boot ROM was mapped goes back to the ROM, from 0x100 on;
    // the bytes below that are the boot ROM's.
    std::copy(&dmgMemory[dmgBootRom.size()], &dmgMemory[kPageSize], &dmgRom[dmgBootRom.size()]);
    dmgMapPages(0, dmgRom.data(), kPageSize);
    dmgBootRomMapped = false;
}
