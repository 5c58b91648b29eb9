// The processor's three ways to memory. ROM and work RAM are one lookup; everything else has a mapper, a lock or a
// register in front of it.
#pragma once

#include "gb/cheats/cheat_list.h"
#include "gb/memory.h"

// The mapper's side of the bus. Without a write hook the write is lost; without the read hook RAM is read as mapped.
inline void (*dmgRomWriteHook)(u16 address, u8 value) = nullptr;
inline void (*dmgRamWriteHook)(u16 address, u8 value) = nullptr;
inline u8 (*dmgRamReadHook)(u16 address) = nullptr;

// The long ways, which are right for every address. Reads in a page that a cheat watches come here too.
[[gnu::noinline]] u8 dmgDecodeRead(u16 address);
[[gnu::noinline]] u8 dmgDecodeFetch(u16 address);
[[gnu::noinline]] void dmgDecodeWrite(u16 address, u8 value);

inline bool dmgIsWorkRam(u16 address) {
    return address >= dmg::kWram && address < dmg::kEcho;
}

[[gnu::always_inline]] inline u8 dmgReadByte(u16 address) {
    if (const u8* const page = dmgDirectPages[address / dmg::kPageSize]) [[likely]]
        return page[address % dmg::kPageSize];
    return dmgDecodeRead(address);
}

// For opcodes and their operands. Unlike a read, a fetch never disturbs a device.
[[gnu::always_inline]] inline u8 dmgFetchByte(u16 address) {
    if (const u8* const page = dmgDirectPages[address / dmg::kPageSize]) [[likely]]
        return page[address % dmg::kPageSize];
    return dmgDecodeFetch(address);
}

[[gnu::always_inline]] inline void dmgWriteByte(u16 address, u8 value) {
    if (dmgIsWorkRam(address))
        dmgMappedByte(address) = value;
    else
        dmgDecodeWrite(address, value);
}
