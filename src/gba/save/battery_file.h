// The battery file: the bytes of one save memory and nothing else, so its length is all that tells its kind.
#pragma once

#include "common/path.h"

// True without a file while the game has nothing to save. A failure is reported, and keeps the old file.
bool gbaWriteBatteryFile(const Path& path);

// Silent when it fails: a new game has no file. The bytes of a file that is too short still reach the game, since 32 KB
// is the true size of SRAM and a common length for its saves.
bool gbaReadBatteryFile(const Path& path);

// For the user's choice of a file while a game runs: one that fills no save memory is refused, and changes nothing.
bool gbaImportBatteryFile(const Path& path);
