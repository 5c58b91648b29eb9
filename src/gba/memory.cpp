/*
 * Fills the page table that leads the processor's accesses to memory. An entry holds a page's
 * bytes, its address mask and the sizes that may be read or written directly; a size left out
 * takes the long way. A full mapping rebuilds every entry, while a change of freeze marks renews
 * only the two work RAMs.
 */
#include "gba/memory.h"

#include "gba/save/flash.h"
#include "processor/page_table.h"

#include <algorithm>

namespace {

// Sizes of access, for `PageEntry`.
constexpr u8 kBytes = sizeof(u8);
constexpr u8 kHalfwords = sizeof(u16);
constexpr u8 kWords = sizeof(u32);
// The sizes 1, 2 and 4 are separate bits, so a sum of them works as a set.
constexpr u8 kAnySize = kBytes | kHalfwords | kWords;

template <u32 Size> PageEntry pageFor(MemoryRegion<Size>& memory, u8 plainReads = 0, u8 plainWrites = 0) {
    return {memory.data(), memory.kMask, plainReads, plainWrites};
}

// While anything in it is frozen, all writes to a RAM take the long way.
template <u32 Size> PageEntry workRamPage(MemoryRegion<Size>& memory, MemoryRegion<Size>& marks) {
    // One marked byte is enough to slow the whole RAM's writes.
    const bool watched = std::memchr(marks.data(), true, Size) != nullptr;
    return pageFor(memory, kAnySize, watched ? 0 : kAnySize);
}

void mapWorkRams() {
    gbaPageTable[region::Wram] = workRamPage(gbaWramRegion, gbaWramFreezeMarks);
    gbaPageTable[region::Iram] = workRamPage(gbaIramRegion, gbaIramFreezeMarks);
}

void mapRom() {
    for (u32 page = region::Rom; page <= region::LastRom; ++page)
        gbaPageTable[page] = {gbaRomRegion, kRomMask, kAnySize, 0};
    gbaPageTable[region::Rom].plainReads = kBytes | kWords;  // a halfword may be the clock's
}

template <u32 Size> void markRange(MemoryRegion<Size>& marks, u32 address, u32 length, bool frozen) {
    for (u32 i = 0; i < std::min(length, Size); ++i)
        marks.template write<u8>(address + i, frozen);
}

}  // namespace

void gbaMapMemory() {
    gbaPageTable.fill({});
    gbaPageTable[region::Bios] = pageFor(gbaBiosRegion);
    mapWorkRams();
    gbaPageTable[region::Io] = pageFor(gbaIoRegion);
    // Byte writes are left out because the hardware does not store a lone byte here.
    gbaPageTable[region::Palette] = pageFor(gbaPramRegion, kAnySize, kHalfwords | kWords);
    gbaPageTable[region::Vram] = pageFor(gbaVramRegion);
    gbaPageTable[region::Oam] = pageFor(gbaOamRegion, kAnySize, kHalfwords | kWords);
    // Once the ROM is freed, its pages must stay empty and not keep the old pointer.
    if (gbaRomRegion)
        mapRom();
    gbaPageTable[region::SaveMemory] = {gbaFlashMemory.data(), kFlashBankBytes - 1};
}

void gbaSetFreezeMarks(u32 address, u32 length, bool frozen) {
    if (pageOf(address) == region::Wram)
        markRange(gbaWramFreezeMarks, address, length, frozen);
    else if (pageOf(address) == region::Iram)
        markRange(gbaIramFreezeMarks, address, length, frozen);
    mapWorkRams();
}

void gbaClearFreezeMarks() {
    gbaWramFreezeMarks.clear();
    gbaIramFreezeMarks.clear();
    mapWorkRams();
}
