// All the mappers together: which cartridge types have which, and what is done to every one of them at once.
#pragma once

#include "common/types.h"

bool dmgBoardExists(u8 cartType);

// Sets `dmgMapper` and the bus's hooks. False for a type that no board has.
bool dmgInstallMapper(u8 cartType);

// Gives every mapper's registers their first values. The clocks have their own battery, and go on.
void dmgResetMappers();

// Maps the banks that the installed mapper's registers select.
void dmgRemapCartridge();
