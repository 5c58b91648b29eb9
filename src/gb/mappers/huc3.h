// The HuC-3. Its first register is a mode, which can put a command port in the place of RAM. Behind the port are seven
// registers of four bits and the clock value that they spell, which keeps what it is given and does not count.
#pragma once

#include "common/types.h"

#include <array>

struct DmgHuc3 {
    u32 ramEnabled = 0;
    u32 romBank = 1;
    u32 ramBank = 0;
    u32 ramOffset = 0;
    u32 clockValue = 0;
    u32 mode = 0;
    u32 readValue = 0;
    u32 index = 0;
    std::array<u32, 7> registers{};
};

inline DmgHuc3 dmgHuc3;

void dmgHuc3WriteRom(u16 address, u8 value);
void dmgHuc3WriteRam(u16 address, u8 value);
u8 dmgHuc3ReadRam(u16 address);
void dmgHuc3Remap();
