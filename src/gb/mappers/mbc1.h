// The MBC1. Boards that hold several games wire it differently, and nothing in the header says so: they are told by
// the way their menus program it.
#pragma once

#include "gb/mappers/banks.h"

struct DmgMbc1 : dmg::ModalRegisters {
    u32 multicart = 0;  // a bit for each of the two signs of a menu
};

inline DmgMbc1 dmgMbc1;

void dmgMbc1WriteRom(u16 address, u8 value);
void dmgMbc1WriteRam(u16 address, u8 value);
u8 dmgMbc1ReadRam(u16 address);
void dmgMbc1Remap();
