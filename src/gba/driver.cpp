// The Advance as the shell drives it.

#include "common/frame_buffer.h"
#include "common/screenshot.h"
#include "gba/core.h"
#include "gba/save/battery_file.h"
#include "gba/sound/sound.h"
#include "gba/state/save_state.h"
#include "processor/status.h"

// Only the size is handed over here, taken from kGbaPicture; the writer's result is passed on
// unchanged.
bool gbaWritePngShot(const Path& path) {
    return writePngScreenshot(path, kGbaPicture.width, kGbaPicture.height);
}

bool gbaWriteBmpShot(const Path& path) {
    return writeBmpScreenshot(path, kGbaPicture.width, kGbaPicture.height);
}

// The shell reaches this core through these pointers. constinit has the table filled in before any
// dynamic initialisation, so start-up code elsewhere can use it in any order. The initialisers
// must follow the declaration order of CoreDriver.
constinit const CoreDriver gbaCoreDriver{
    .run = gbaRunCycles,
    .reset = gbaResetCore,
    .cleanUp = gbaFreeMemory,
    .readBattery = gbaReadBatteryFile,
    .writeBattery = gbaWriteBatteryFile,
    .readState = gbaReadStateFile,
    .writeState = gbaWriteStateFile,
    .readMemState = gbaReadMemState,
    .writeMemState = gbaWriteMemState,
    .writePng = gbaWritePngShot,
    .writeBmp = gbaWriteBmpShot,
    .updateStatus = gbaPackCpsr,
    .soundPairsHeld = gbaSoundPairsHeld,
    .hasDebugger = true,
    .cyclesPerRun = 250000,
};
