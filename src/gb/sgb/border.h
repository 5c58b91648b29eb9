// The picture that the Super Game Boy puts around the screen.
#pragma once

#include "common/types.h"

#include <array>

// Not 0: show the border as soon as a game has sent one.
inline int dmgBorderAutomatic = 0;

// 256 tiles of four bit planes: eight rows of planes 0 and 1, then eight of planes 2 and 3.
inline std::array<u8, 256 * 32> dmgSgbBorderTiles{};

// 32 x 32 entries, each a tile number and its attribute.
inline std::array<u8, 32 * 32 * 2> dmgSgbBorderMap{};

// While set, colour 0 is painted too instead of leaving what was there.
inline bool dmgSgbBorderResetFlag = false;

void dmgSgbClearBorder();

// Does nothing unless `dmgBorderShown`.
void dmgSgbDrawBorder();
