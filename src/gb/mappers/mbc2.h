// The MBC2: sixteen ROM banks, and 512 cells of RAM in the chip itself.
#pragma once

#include "common/types.h"

constexpr u32 kDmgMbc2RamSize = 512;

struct DmgMbc2 {
    u32 ramEnabled = 0;
    u32 romBank = 1;
};

inline DmgMbc2 dmgMbc2;

void dmgMbc2WriteRom(u16 address, u8 value);
void dmgMbc2WriteRam(u16 address, u8 value);
void dmgMbc2Remap();
