/*
 * Gives the memory viewer byte reads and masked writes for both handhelds. The base class builds
 * these from peek() and poke(), and the GBA replaces the masked write to keep a unit within one
 * page. Reads check running() themselves, whereas writes leave that to the caller.
 */
#include "dialogs/debug/memory_access.h"

#include "common/run_settings.h"
#include "gb/cartridge.h"
#include "gb/memory.h"
#include "gba/memory.h"
#include "processor/page_table.h"

#include <algorithm>

bool MemoryAccess::running() const {
    return emulationActive && loaded();
}

void MemoryAccess::read(u32 address, std::span<u8> into) const {
    if (!running()) {
        std::ranges::fill(into, 0);
        return;
    }
    for (u8& byte : into)
        byte = peek(address++);
}

void MemoryAccess::writeMasked(u32 address, int bits, u32 keep, u32 value) {
    u32 unit = 0;
    for (int i = 0; i < bits / 8; ++i)
        unit |= u32{peek(address + i)} << 8 * i;
    // `value` should have bits only where `keep` has none. Bytes 34 12 form 0x1234; keeping 0xF0FF
    // and adding 0x0A00 gives 0x1A34, stored as 34 1A.
    unit = (unit & keep) | value;
    for (int i = 0; i < bits / 8; ++i)
        poke(address + i, unit >> 8 * i);
}

bool GbaMemoryAccess::loaded() const {
    return gbaRomRegion != nullptr;
}

u8 GbaMemoryAccess::peek(u32 address) const {
    return gbaPeek<u8>(address);
}

void GbaMemoryAccess::poke(u32 address, u8 value) {
    // Writes to a page without memory are dropped.
    if (gbaPageTable[pageOf(address)].mapsMemory())
        gbaPoke<u8>(address, value);
}

void GbaMemoryAccess::writeMasked(u32 address, int bits, u32 keep, u32 value) {
    // The page is looked up once, so every byte of the unit goes through this entry even where the
    // address passes the page's end.
    const PageEntry& page = gbaPageTable[pageOf(address)];
    if (!page.mapsMemory())
        return;
    u32 unit = 0;
    for (int i = 0; i < bits / 8; ++i)
        unit |= u32{*page.at(address + i)} << 8 * i;
    unit = (unit & keep) | value;
    for (int i = 0; i < bits / 8; ++i)
        *page.at(address + i) = unit >> 8 * i;
}

bool GbMemoryAccess::loaded() const {
    return dmgCartridgeLoaded();
}

u8 GbMemoryAccess::peek(u32 address) const {
    return dmgMappedByte(address);
}

void GbMemoryAccess::poke(u32 address, u8 value) {
    dmgMappedByte(address) = value;
}
