// The switches and counters that the shell and both machines share while a game runs.
#pragma once

#include "common/types.h"

inline bool emulationActive = false;  // a cartridge is loaded and running

inline bool biosFileInUse = false;     // the user's BIOS or boot ROM is loaded
inline bool biosIntroSkipped = false;  // start the cartridge at once even so
inline bool cheatsEnabledFlag = false;

inline int hostFrameSkip = 0;     // frames left undrawn between two drawn ones
inline int hostSpeedPercent = 0;  // measured every sixty frames
inline bool speedButtonHeld = false;

inline int framesToSkip() {
    constexpr int kSkipAtFullSpeed = 9;
    return speedButtonHeld ? kSkipAtFullSpeed : hostFrameSkip;
}

// The user's layer switches, placed as in DISPCNT: BG0 to BG3, OBJ, WIN0, WIN1 and OBJWIN in bits 8 to 15.
inline u32 layerToggleMask = 0xFF00;

// The categories of the log.
inline u32 hostVerboseMask = 0;
constexpr u32 kVerboseAgbPrint = 0x200;

// Counts tens of frames down to the automatic battery save, so a game's burst of writes is stored once, after its end.
inline int batteryDirtyCountdown = 0;

inline void noteBatteryWrite() {
    batteryDirtyCountdown = 30;
}
