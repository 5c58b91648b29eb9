// Cartridge clocks go on while the game is off, so they follow the host's time, not the machine's cycles: each is a set
// of registers and the moment when they were last right.
#pragma once

#include "common/types.h"

#include <ctime>

struct DmgTimeOfDay {
    u32 seconds = 0;
    u32 minutes = 0;
    u32 hours = 0;

    // Adds the time since `lastUpdate`, which becomes now, and gives the days that have begun. A moment that is
    // negative or still to come adds nothing.
    s64 catchUp(s64& lastUpdate);

    void setTo(const std::tm& time);
};
