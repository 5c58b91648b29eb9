// The joypad port: two select lines, each of which puts four buttons on the low bits when it is pulled low.
#pragma once

#include "common/joypad.h"

#include <array>

namespace dmg::p1 {

// The values of the two lines, named for what they select.
constexpr u8 Both = 0x00;
constexpr u8 Buttons = 0x10;
constexpr u8 Directions = 0x20;
constexpr u8 Neither = 0x30;
constexpr u8 Lines = 0x30;

}  // namespace dmg::p1

// Only a Super Game Boy has more than the first.
inline std::array<JoypadBits, kPadCount> dmgPadState{};

// Asks the host. Without valid input the pads keep their state.
void dmgReadPads();

u8 dmgReadP1();
void dmgWriteP1(u8 value);
