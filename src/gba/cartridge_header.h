// The header at the start of every cartridge, as far as files use it to say which game they belong to.
#pragma once

#include "gba/memory.h"

namespace header {

constexpr u32 Name = 0xA0;  // twelve characters of title, then four of game code
constexpr u32 NameBytes = 16;
constexpr u32 Maker = 0xB0;
constexpr u32 Checksum = 0xBD;
constexpr u32 Reserved = 0xBE;  // two bytes

}  // namespace header

inline ByteView gbaGameName() {
    return {gbaRomRegion + header::Name, header::NameBytes};
}
