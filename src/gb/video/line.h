// One line of the screen. It is drawn in one go when its transfer ends, from a record of what the registers held at
// each dot along the way.
#pragma once

#include "common/little_endian.h"
#include "gb/timing.h"
#include "gb/video/picture.h"
#include "gb/video/tiles.h"

#include <algorithm>

using DmgLineHistory = std::array<u8, 300>;

inline DmgLineHistory dmgLineScy{};
inline DmgLineHistory dmgLineScx{};
inline DmgLineHistory dmgLineBgp{};
inline DmgLineHistory dmgLineObp0{};
inline DmgLineHistory dmgLineObp1{};
inline bool dmgHistoriesVary = false;  // one of them may hold more than one value

// By pixel: the cycles for which sprites and the window have held the transfer up so far. The last entry, the whole
// hold, is always up to date. The others are only wanted when a register changes during a line, so the holds are
// noted as they are found and added in only when a pixel's count is asked for.
inline DmgLineHistory dmgLineSpriteTicks{};
inline bool dmgTransferDelaysNoted = false;

inline int dmgTransferExtension() {
    return dmgLineSpriteTicks.back();
}

// A new line: no holds yet.
void dmgClearTransferDelays();
void dmgDelayTransfer(int firstPixel, int cycles);
// Adds the noted holds into every entry of `dmgLineSpriteTicks`.
void dmgSettleTransferDelays();
// All zero, with nothing noted.
void dmgResetTransferDelays();

inline int dmgSpriteTicksAt(int pixel) {
    if (dmgTransferDelaysNoted)
        dmgSettleTransferDelays();
    return dmgLineSpriteTicks[pixel];
}

inline int dmgDotsPerCycle() {
    return dmgDoubleSpeed ? 2 : 4;
}

// What a register held when a pixel was drawn. `lead` is the dots between the transfer's start and its first use.
inline u8 dmgValueAtPixel(const DmgLineHistory& history, int pixel, int lead) {
    if (!dmgHistoriesVary) [[likely]]
        return history.back();
    return history[std::min<size_t>(pixel + dmgSpriteTicksAt(pixel) * dmgDotsPerCycle() + lead, history.size() - 1)];
}

// The values at the end of a line hold for the whole of the next.
void dmgCarryOverHistories();

// What a pixel shows: one of these, plus its colour number or, for a sprite, its X.
namespace dmg::layer {

constexpr s16 Background = 0x000;
constexpr s16 Window = 0x100;
constexpr s16 Sprite = 0x200;
constexpr s16 InFront = 0x300;  // background or window that has priority over sprites
constexpr s16 Mask = 0x300;

}  // namespace dmg::layer

// A tile's width is spare at either end, so that tiles are drawn whole.
struct DmgPixelLine {
    std::array<u16, dmg::kTileSize + dmg::kScreenWidth + dmg::kTileSize> storage{};

    u16& operator[](int pixel) { return storage[dmg::kTileSize + pixel]; }
    DmgPixels load(int firstPixel) { return loadLe<DmgPixels>(&(*this)[firstPixel]); }
    void store(int firstPixel, DmgPixels values) { storeLe(&(*this)[firstPixel], values); }
    auto visible() { return std::span(storage).subspan<dmg::kTileSize, dmg::kScreenWidth>(); }
};

inline DmgPixelLine dmgLineColours;
inline DmgPixelLine dmgLineAttributes;

// Background and window of line LY.
void dmgDrawBackgroundLine();

namespace dmg {

enum class SpriteScan { Delays, Draw };
enum class BlankShade { Lightest, Darkest };

}  // namespace dmg

// Finds the first ten sprites on line LY, and either works out `dmgLineSpriteTicks` anew or draws them.
void dmgScanSprites(dmg::SpriteScan scan);

// Sends `dmgLineColours` to the frame buffer, corrected if the user wants it.
void dmgOutputLine(int y);
void dmgOutputBlankLine(int y, dmg::BlankShade shade);
