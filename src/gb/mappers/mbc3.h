// The MBC3, whose clock registers can take the place of a RAM bank. A game reads a copy that it has latched, so that
// the time cannot change between two reads.
#pragma once

#include "gb/mappers/wall_clock.h"

// As the battery file holds it.
struct DmgMbc3Clock {
    struct Registers : DmgTimeOfDay {
        u32 days = 0;     // nine bits
        u32 control = 0;  // bit 0: the ninth again; bit 7: they have overflowed
    };

    Registers live;
    Registers latched;
    s64 lastUpdate = -1;
};
static_assert(sizeof(DmgMbc3Clock) == 48);

struct DmgMbc3 {
    static constexpr u32 kNoBank = ~0u;

    u32 ramEnabled = 0;
    u32 romBank = 1;
    u32 ramBank = 0;
    u32 ramOffset = 0;
    u32 latch = 0;
    u32 clockRegister = 0;

    bool clockSelected() const { return ramBank == kNoBank; }
};

inline DmgMbc3 dmgMbc3;
inline DmgMbc3Clock dmgMbc3Clock;

void dmgMbc3WriteRom(u16 address, u8 value);
void dmgMbc3WriteRam(u16 address, u8 value);
u8 dmgMbc3ReadRam(u16 address);
void dmgMbc3Remap();

void dmgMbc3UpdateClock();

// For a cartridge with no stored clock: the local time, and the day of the year.
void dmgMbc3StartClock();
