// The BIOS calls that take the machine back towards its power-on state.
#pragma once

#include "common/types.h"

// The stacks that the BIOS hands to a cartridge.
constexpr u32 kUserStackTop = 0x03007F00;
constexpr u32 kIrqStackTop = 0x03007FA0;
constexpr u32 kSupervisorStackTop = 0x03007FE0;

// What `gbaBiosRegisterRamReset` clears.
constexpr u32 kResetWram = 1 << 0;
constexpr u32 kResetIram = 1 << 1;  // all but the top 512 bytes, which hold the stacks and the interrupt vector
constexpr u32 kResetPalette = 1 << 2;
constexpr u32 kResetVram = 1 << 3;
constexpr u32 kResetOam = 1 << 4;
constexpr u32 kResetSerial = 1 << 5;
constexpr u32 kResetSound = 1 << 6;
constexpr u32 kResetOtherRegisters = 1 << 7;
constexpr u32 kResetEverything = 0xFF;

// Blanks the display first, whatever the flags.
void gbaBiosRegisterRamReset(u32 flags);

// Restarts the program, with fresh stacks and a filled pipeline.
void gbaBiosSoftReset();
