// The life of an 8-bit machine. A cartridge is opened, a model is chosen, a boot ROM may be loaded, and then the
// machine is reset and run through `dmgCoreDriver` until it is released.
#pragma once

#include "common/core_driver.h"

#include <string_view>

extern const CoreDriver dmgCoreDriver;

// Whether `dmgOpenRom` and then `dmgApplyPatch` would succeed with this patch (none when empty) and flash card option,
// without touching the machine. If not, that has been reported.
bool dmgCheckRom(const Path& path, const Path& patchPath, bool genericFlashCart);

// Releases the previous machine, then loads and configures the image. A failure has been reported and leaves no
// cartridge loaded.
bool dmgOpenRom(const Path& path);

// Applies an IPS patch, if there is one, and starts the patched cartridge afresh. False when its header is no longer
// one that can run; that has been reported, and the cartridge is gone.
bool dmgApplyPatch(const Path& patchPath);

// Sets `biosFileInUse` when the file holds a boot ROM.
void dmgLoadBootRom(const Path& path);
bool dmgIsBootRomName(std::string_view name);

// Leaves the machine as the chosen model's boot ROM hands it to the cartridge, or at the boot ROM's start.
void dmgResetMachine();

void dmgReleaseMemory();

bool dmgScreenshotPng(const Path& path);
bool dmgScreenshotBmp(const Path& path);
