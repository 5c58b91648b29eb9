/*
 * Draws the border from its tiles, its map and the upper half of the palettes, line by line and
 * eight pixels at a time. The handheld's screen in the middle is skipped, tested by the first
 * pixel of each group.
 */
#include "gb/sgb/border.h"

#include "gb/video/palette.h"
#include "gb/video/picture.h"
#include "gb/video/tiles.h"

using namespace dmg;

namespace {

constexpr int kBorderTileBytes = 2 * kTileBytes;

// A map entry's attribute.
constexpr int kPaletteShift = 2;
constexpr u8 kFlipX = 0x40;
constexpr u8 kFlipY = 0x80;

bool onScreen(int x, int y) {
    return x >= kScreenLeft && x < kScreenLeft + kScreenWidth && y >= kScreenTop && y < kScreenTop + kScreenHeight;
}

// The eight pixels from (x, y) on.
void drawTileRow(int x, int y) {
    const u8* const entry = &dmgSgbBorderMap[2 * (y / kTileSize * kMapSize + x / kTileSize)];
    const u8 attributes = entry[1];
    const int row = (attributes & kFlipY ? ~y : y) & (kTileSize - 1);
    const u8* const planes = &dmgSgbBorderTiles[entry[0] * kBorderTileBytes + 2 * row];
    const DmgPixels numbers = DmgTileRow(planes, attributes & kFlipX).numbers() |
                              DmgTileRow(planes + kTileBytes, attributes & kFlipX).numbers() << 2;

    // Of the console's eight palettes only the last four are the border's.
    const u16* const palette = &dmgPalette[16 * (4 | (attributes >> kPaletteShift & 3))];
    for (int i = 0; i < kTileSize; ++i) {
        const int first = i;
        std::array<u16, kTileSize> run;
        // Gathers neighbouring painted pixels into one store. Numbers 0 0 5 5 0 7 7 7 give a run
        // of two at 2 and one of three at 5; the outer loop steps over the pixel that ended a run.
        for (; i < kTileSize && (numbers[i] || dmgSgbBorderResetFlag); ++i)
            run[i - first] = palette[numbers[i]];
        if (i > first)
            dmgStorePixels(x + first, y, std::span(run).first(i - first));
    }
}

}  // namespace

void dmgSgbClearBorder() {
    dmgSgbBorderTiles = {};
    // Odd bytes are attributes, so each entry becomes tile 0 with palette 5.
    for (size_t i = 0; i < dmgSgbBorderMap.size(); ++i)
        dmgSgbBorderMap[i] = i % 2 << kPaletteShift;
}

void dmgSgbDrawBorder() {
    if (!dmgBorderShown)
        return;
    for (int y = 0; y < kBorderedPicture.height; ++y)
        for (int x = 0; x < kBorderedPicture.width; x += kTileSize)
            if (!onScreen(x, y))
                drawTileRow(x, y);
}
