// The time that the firmware's copy and unpacking loops would have taken: the number of turns, times a turn's own
// cycles and the wait states of the memories that it touches. Games count on loading to take a while.
#pragma once

#include "gba/bios/bios_call.h"

#include <optional>

// From the registers as the call finds them. Nothing for a call that is free, or that will be refused.
std::optional<s32> gbaBiosCallCost(BiosCall call);
