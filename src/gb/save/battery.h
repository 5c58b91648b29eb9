// What a cartridge's battery keeps, as files: its RAM and, behind it, its clock.
#pragma once

#include "common/path.h"

// The battery file could not be used, so it must not be overwritten either. Opening a cartridge clears this.
inline bool dmgBatteryWriteDisabled = false;

// True also when the cartridge has nothing to save. A failure has been reported, and keeps the old file.
bool dmgSaveBattery(bool withClock, const Path& path);
bool dmgSaveBatteryIfEnabled(const Path& path);

// For a cartridge that was just opened. Without a stored clock, the clock starts at the local time; a file that is
// there but does not fit, or cannot be read, sets `dmgBatteryWriteDisabled`.
bool dmgLoadBattery(const Path& path);

// For the user's choice of a file while a game runs. A failure has been reported, and changes nothing.
bool dmgImportBattery(const Path& path);

// Takes the RAM from a ".gbs" file and resets the machine. A failure has been reported, and changes nothing.
bool dmgImportGameSharkSnapshot(const Path& path);
