// The TAMA5. Everything, even the ROM bank, goes through two bytes of the RAM area: one selects a register of four
// bits, the other is its data. Behind the registers are 256 bytes of RAM and a calendar clock.
#pragma once

#include "gb/mappers/wall_clock.h"

#include <array>

// As the battery file holds it.
struct DmgTama5Clock {
    struct Registers : DmgTimeOfDay {
        u32 day = 0;
        u32 month = 0;
        u32 year = 0;
        u32 control = 0;
    };

    Registers live;
    Registers latched;
    s64 lastUpdate = -1;
};
static_assert(sizeof(DmgTama5Clock) == 64);

struct DmgTama5 {
    u32 ramEnabled = 0;
    u32 romBank = 1;
    s32 ramWindow = 0;  // closed at -1
    u32 reserved1 = 0;
    u32 ramAddress = 0;
    u32 selected = 0;
    u32 reserved2 = 0;
    std::array<u32, 16> registers{};
    std::array<u32, 3> reserved3{};
};
static_assert(sizeof(DmgTama5) == 104);

constexpr u32 kDmgTama5CartRamSize = 0x8000;

inline DmgTama5 dmgTama5;
inline DmgTama5Clock dmgTama5Clock;
inline std::array<u8, 256> dmgTama5Ram{};

void dmgTama5WriteRam(u16 address, u8 value);
u8 dmgTama5ReadRam(u16 address);
void dmgTama5Remap();

void dmgTama5UpdateClock();

// For a cartridge with no stored clock: the local time, and the day of the year counted from the end of 1972.
void dmgTama5StartClock();
