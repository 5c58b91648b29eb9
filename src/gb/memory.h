// The console's memories, and the table that says which of them each 4 KB of the address space shows.
#pragma once

#include "common/types.h"

#include <array>

namespace dmg {

constexpr u16 kPageSize = 0x1000;
constexpr u16 kVramBankSize = 0x2000;

constexpr u16 kVram = 0x8000;
constexpr u16 kCartRam = 0xA000;
constexpr u16 kWram = 0xC000;
constexpr u16 kBankedWram = 0xD000;
constexpr u16 kEcho = 0xE000;
constexpr u16 kOam = 0xFE00;
constexpr u16 kUnusable = 0xFEA0;
constexpr u16 kRegisters = 0xFF00;
constexpr u16 kHighRam = 0xFF80;

}  // namespace dmg

// An image of the whole address space. It holds whatever is not banked: OAM, the registers, high RAM, the first bank of
// work RAM, and outside colour mode video RAM and the second bank too.
inline std::array<u8, 0x10000> dmgMemory{};

// These two are used in colour mode only. The first bank of `dmgWram` is never mapped.
inline std::array<u8, 2 * dmg::kVramBankSize> dmgVram{};
inline std::array<u8, 8 * dmg::kPageSize> dmgWram{};
inline s32 dmgVramBank = 0;
inline s32 dmgWramBank = 1;

inline std::array<u8, 0x100> dmgBootRom{};
inline bool dmgBootRomMapped = false;

// Valid while a cartridge is loaded.
inline std::array<u8*, 16> dmgPageTable{};

// The pages in which a cheat patches what some address reads.
inline std::array<bool, 16> dmgPagesWatched{};

// The pages that a read may take straight from `dmgPageTable`: ROM and work RAM that no cheat watches. The rest are
// null. Whatever changes `dmgPageTable` or `dmgPagesWatched` brings this up to date.
inline std::array<const u8*, 16> dmgDirectPages{};

inline void dmgRefreshDirectPage(int page) {
    constexpr int kRomPages = dmg::kVram / dmg::kPageSize;
    constexpr int kFirstWramPage = dmg::kWram / dmg::kPageSize, kEchoPage = dmg::kEcho / dmg::kPageSize;
    const bool plainMemory = page < kRomPages || (page >= kFirstWramPage && page < kEchoPage);
    dmgDirectPages[page] = plainMemory && !dmgPagesWatched[page] ? dmgPageTable[page] : nullptr;
}

inline void dmgRefreshDirectPages() {
    for (size_t page = 0; page < dmgDirectPages.size(); ++page)
        dmgRefreshDirectPage(page);
}

// The byte that an address shows, with no mapper, register or lock in the way.
inline u8& dmgMappedByte(u16 address) {
    return dmgPageTable[address / dmg::kPageSize][address % dmg::kPageSize];
}

// Points `size` bytes of the address space at `memory`.
inline void dmgMapPages(u16 address, u8* memory, u32 size) {
    for (u32 offset = 0; offset < size; offset += dmg::kPageSize) {
        const int page = (address + offset) / dmg::kPageSize;
        dmgPageTable[page] = memory + offset;
        dmgRefreshDirectPage(page);
    }
}

// The 8 KB of a bank of video RAM. Outside colour mode there is only one.
u8* dmgVideoRam(int bank);

// Builds the page table for the first ROM and RAM banks, the selected colour banks and the boot ROM.
void dmgMapMemory();

void dmgSelectVramBank(int bank);
void dmgSelectWramBank(int bank);  // 0 counts as 1
void dmgLeaveBootRom();
