// The MBC5: nine bits of ROM bank, any of which may be 0, and four of RAM bank.
#pragma once

#include "common/types.h"

struct DmgMbc5 {
    u32 ramEnabled = 0;
    u32 romBankLow = 1;
    u32 ramBank = 0;
    u32 romBankHigh = 0;
    u32 ramOffset = 0;
    u32 rumble = 0;  // the RAM bank's top bit drives a motor instead
};

inline DmgMbc5 dmgMbc5;

void dmgMbc5WriteRom(u16 address, u8 value);
void dmgMbc5WriteRam(u16 address, u8 value);
u8 dmgMbc5ReadRam(u16 address);
void dmgMbc5Remap();
