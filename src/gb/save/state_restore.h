// Makes a running machine of the values that a state has just put into its variables.
#pragma once

#include "gb/save/state_layout.h"

namespace dmg::state {

// The machine's side of `Extras`, for saving.
Extras gatherExtras();

// Brings every value into its range, works out what this version of the format left out, and maps the memory.
void restoreMachine(int version, const Extras& extras, bool extended);

}  // namespace dmg::state
