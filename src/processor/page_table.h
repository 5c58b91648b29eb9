// The address space in 256 pages of 16 MB. Instructions are fetched straight through this table, and so is data
// wherever the bus would do nothing but look it up.
#pragma once

#include "common/little_endian.h"
#include "common/types.h"

#include <array>

// A page that maps nothing shows this one word everywhere.
inline std::array<u8, 4> gbaUnmappedPageWord{};

struct PageEntry {
    u8* base = gbaUnmappedPageWord.data();
    u32 mask = 0;  // a memory repeats all through its page

    // The sizes of access, in bytes and ORed together, for which this page is plain memory.
    u8 plainReads = 0;
    u8 plainWrites = 0;

    u8* at(u32 address) const { return base + (address & mask); }

    // False for a page that maps nothing: its word is no memory, and a byte put into it would show at every such
    // address, and be fetched as code there.
    bool mapsMemory() const { return base != gbaUnmappedPageWord.data(); }
};

constexpr u32 pageOf(u32 address) {
    return address >> 24;
}

inline std::array<PageEntry, 256> gbaPageTable{};

// Memory as it lies there: no alignment, no device, no time. This is how debugging tools look at it, too.
template <class T> T gbaPeek(u32 address) {
    return loadLe<T>(gbaPageTable[pageOf(address)].at(address));
}

template <class T> void gbaPoke(u32 address, T value) {
    storeLe<T>(gbaPageTable[pageOf(address)].at(address), value);
}
