// The MMM01 of cartridges with several games. Its outer bank moves the fixed half of ROM too, to the chosen game's.
#pragma once

#include "gb/mappers/banks.h"

struct DmgMmm01 : dmg::ModalRegisters {
    u32 outerBank = 0;  // in units of 256 KB
};

inline DmgMmm01 dmgMmm01;

void dmgMmm01WriteRom(u16 address, u8 value);
void dmgMmm01WriteRam(u16 address, u8 value);
void dmgMmm01Remap();
