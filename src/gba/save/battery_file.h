// The battery file: the bytes of one save memory, so its length is all that tells its kind. Other programs may put a
// few bytes of their own behind them, a clock most often; those are kept for the next write.
#pragma once

#include "common/path.h"
#include "common/types.h"

// The battery file could not be taken whole, so it must not be overwritten either. Loading a cartridge clears this.
inline bool gbaBatteryWriteDisabled = false;

// What another program put behind the save in this cartridge's battery file.
inline Bytes gbaBatteryFooter;

// For a cartridge that is being loaded: nothing is known of its file.
void gbaForgetBatteryFile();

// True without a file while the game has nothing to save; false without one while `gbaBatteryWriteDisabled`. A
// failure is reported, and keeps the old file.
bool gbaWriteBatteryFile(const Path& path);

// Silent when there is no file: a new game has none. One that is there but cannot be taken whole is refused with a
// message and sets `gbaBatteryWriteDisabled`. The bytes of a file that is too short still reach the game, since 32 KB
// is the true size of SRAM and a common length for its saves.
bool gbaReadBatteryFile(const Path& path);

// For the user's choice of a file while a game runs: one that fills no save memory, or cannot be taken whole, is
// refused, and changes nothing.
bool gbaImportBatteryFile(const Path& path);

// The save memory alone, for a file of the user's choice, whatever became of the battery file.
bool gbaExportBatteryFile(const Path& path);
