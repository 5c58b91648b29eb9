// The MBC7. In place of RAM it has registers: a two-axis tilt sensor, and the pins of a serial EEPROM of 256 words,
// which the game drives bit by bit.
#pragma once

#include "common/types.h"

constexpr u32 kDmgMbc7EepromSize = 512;

struct DmgMbc7 {
    enum class Phase : u32 { Idle, Command, Address, Data, ReadingOut, WritePending };

    u32 romBank = 1;
    u32 ramBank = 0;
    u32 ramOffset = 0;
    u32 chipSelect = 0;
    u32 serialClock = 0;
    Phase phase = Phase::Idle;
    u32 buffer = 0;
    u32 awaitingStartBit = 0;
    u32 bitCount = 0;
    u32 command = 0;
    u32 address = 0;
    u32 writeEnabled = 0;
    u32 dataOut = 0;
};

inline DmgMbc7 dmgMbc7;

void dmgMbc7WriteRom(u16 address, u8 value);
void dmgMbc7WriteRam(u16 address, u8 value);
u8 dmgMbc7ReadRam(u16 address);
void dmgMbc7Remap();
