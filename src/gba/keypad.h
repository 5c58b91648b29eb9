// The ten buttons, which the game sees in P1 and can have raise an interrupt.
#pragma once

#include "common/joypad.h"

// Reads the player's pad, once a frame. Returns all its buttons, the emulator's own included.
JoypadBits gbaReadKeypad();
