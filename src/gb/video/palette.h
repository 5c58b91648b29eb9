// The colours: the palette memory of all models, the user's shades for the first one, and the look of the colour LCD.
#pragma once

#include "common/types.h"

#include <array>

namespace dmg {

constexpr u16 kWhite = 0x7FFF;
constexpr u16 kBlack = 0x0000;
constexpr std::array<u16, 4> kGreys{kWhite, 0x56B5, 0x318C, kBlack};

template <size_t Size> constexpr std::array<u16, Size> repeatedGreys() {
    std::array<u16, Size> colours{};
    for (size_t i = 0; i < Size; ++i)
        colours[i] = kGreys[i % kGreys.size()];
    return colours;
}

constexpr int kMonoSets = 3;
constexpr int kMonoSetSize = 8;

// Where the sprites' colours start in `dmgPalette`.
constexpr int kMonoSpriteColours = 4;
constexpr int kSpriteColours = 32;

}  // namespace dmg

// Colour mode: eight background palettes of four, then eight for sprites. Super Game Boy: four palettes of four, and
// the border's from entry 64 on. Otherwise: four shades of the background, then four of the sprites.
inline std::array<u16, 128> dmgPalette{};

// The user's three sets of eight colours for games that have none, and the set in use.
inline std::array<u16, dmg::kMonoSets* dmg::kMonoSetSize> dmgMonoPalettes = dmg::repeatedGreys<24>();
inline int dmgMonoPaletteSlot = 0;

// Copies the set in use into `dmgPalette`. A game in colour or Super Game Boy mode keeps its own colours.
void dmgApplyMonoPalette();

// The shade of each colour number, as BGP, OBP0 and OBP1 give it.
using DmgShades = std::array<u8, 4>;
inline DmgShades dmgBgShades{};
inline DmgShades dmgObj0Shades{};
inline DmgShades dmgObj1Shades{};

constexpr DmgShades dmgUnpackShades(u8 value) {
    return {u8(value & 3), u8(value >> 2 & 3), u8(value >> 4 & 3), u8(value >> 6)};
}

constexpr u8 dmgPackShades(const DmgShades& shades) {
    return shades[0] | shades[1] << 2 | shades[2] << 4 | shades[3] << 6;
}

// Not 0: show colours as the handheld's own pale screen does.
inline int dmgColourOption = 0;
inline std::array<u16, 0x8000> dmgColourCorrection{};

void dmgBuildColourCorrection();

// Colour mode's two ports into `dmgPalette`. A port is named by its index register, BCPS or OCPS.
void dmgWritePaletteIndex(u16 port, u8 value);
void dmgWritePaletteData(u16 port, u8 value);
u8 dmgReadPaletteData(u16 port);
