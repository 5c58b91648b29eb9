// The buttons of a pad, as input, movies and both machines pass them around.
#pragma once

#include "common/types.h"

using JoypadBits = u32;

namespace joypad {

constexpr JoypadBits A = 1 << 0;
constexpr JoypadBits B = 1 << 1;
constexpr JoypadBits Select = 1 << 2;
constexpr JoypadBits Start = 1 << 3;
constexpr JoypadBits Right = 1 << 4;
constexpr JoypadBits Left = 1 << 5;
constexpr JoypadBits Up = 1 << 6;
constexpr JoypadBits Down = 1 << 7;
constexpr JoypadBits R = 1 << 8;
constexpr JoypadBits L = 1 << 9;
constexpr JoypadBits ConsoleButtons = (1 << 10) - 1;

// These three are the emulator's own; no game sees them.
constexpr JoypadBits Speed = 1 << 10;
constexpr JoypadBits Capture = 1 << 11;
constexpr JoypadBits GameShark = 1 << 12;

}  // namespace joypad

constexpr int kPadCount = 4;
constexpr int kDefaultPad = -1;  // whichever of the four the user plays with
