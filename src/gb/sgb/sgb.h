// The Super Game Boy's picture. The console around the handheld's chip colours the four shades with one of four
// palettes, chosen for each 8 x 8 cell of the screen, and can freeze or blank the screen while a game prepares it.
#pragma once

#include "common/types.h"

#include <array>

namespace dmg {

enum class SgbMask : s32 { None, Freeze, Black, Colour0 };

constexpr int kSgbColumns = 20;
constexpr int kSgbRows = 18;

}  // namespace dmg

inline dmg::SgbMask dmgSgbMask = dmg::SgbMask::None;

// The palette, 0 to 3, of each cell, row by row.
using DmgSgbAttributes = std::array<u8, dmg::kSgbColumns * dmg::kSgbRows>;
inline DmgSgbAttributes dmgSgbAttributeMap{};

// What a game has sent ahead, to call up later with a single packet.
inline std::array<DmgSgbAttributes, 45> dmgSgbAttributeFiles{};
inline std::array<std::array<u16, 4>, 512> dmgSgbSystemPalettes{};

// The pieces of a new border that have come: the tiles' two halves, and the map.
inline s32 dmgSgbTransferFlags = 0;

// Where a pixel's colour lies in `dmgPalette`. All four palettes share their colour 0.
inline int dmgSgbPaletteEntry(int x, int y, int shade) {
    return shade ? 4 * dmgSgbAttributeMap[y / 8 * dmg::kSgbColumns + x / 8] + shade : 0;
}

void dmgSgbReset();

// Runs the command in `dmgSgbPackets`.
void dmgSgbExecute();
