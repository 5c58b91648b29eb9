// The background and the window. Colour mode knows a pixel's colour with its tile; the other modes first lay down
// colour numbers and then shade them, because BGP may change at any pixel.
#include "common/run_settings.h"
#include "gb/model.h"
#include "gb/sgb/sgb.h"
#include "gb/video/line.h"
#include "gb/video/palette.h"
#include "gb/video/window.h"

#include <bit>

using namespace dmg;

namespace {

constexpr u32 kBackgroundToggle = 1 << 8;

u8 scxAt(int pixel) {
    return dmgValueAtPixel(dmgLineScx, pixel, dmgDoubleSpeed ? 0 : 4);
}

u8 scyAt(int pixel) {
    return dmgValueAtPixel(dmgLineScy, pixel, dmgDoubleSpeed ? 11 : 5);
}

u8 bgpAt(int pixel) {
    return dmgValueAtPixel(dmgLineBgp, pixel, dmgDoubleSpeed ? 5 : 11);
}

// Draws, from pixel `x` on, the eight pixels that the map at `mapOffset` has in `column` of its pixel row `y`.
template <bool Colour> void drawTile(int x, int mapOffset, int column, int y, u16 layerCode) {
    const u8* const vram = Colour ? dmgVram.data() : &dmgMemory[kVram];
    const int entry = mapOffset + y / kTileSize * kMapSize + column % kMapSize;
    const u8 attributes = Colour ? vram[kVramBankSize + entry] : 0;
    const int row = (attributes & attribute::FlipY ? ~y : y) & (kTileSize - 1);
    const u8* const tile = vram + (attributes & attribute::Bank ? kVramBankSize : 0) + dmgTileOffset(vram[entry]);
    const u64 pixels = dmgDecodeTileRow(tile + 2 * row, attributes & attribute::FlipX);
    const auto numbers = std::bit_cast<std::array<u8, kTileSize>>(pixels);

    const u16 code = attributes & attribute::Priority ? layer::InFront : layerCode;
    for (int i = 0; i < kTileSize; ++i)
        dmgLineAttributes[x + i] = code | numbers[i];
    if constexpr (Colour) {
        const u16* const palette = &dmgPalette[4 * (attributes & attribute::Palette)];
        for (int i = 0; i < kTileSize; ++i)
            dmgLineColours[x + i] = palette[numbers[i]];
    }
}

// The fine scroll is fixed as the line starts; the scroll registers are looked at again for every tile.
template <bool Colour> void drawBackground(int end) {
    const int map = dmgMapOffset(lcdc::BackgroundMap);
    for (int x = -(scxAt(0) % kTileSize); x < end; x += kTileSize) {
        const int pixel = std::max(x, 0);
        drawTile<Colour>(x, map, (pixel + scxAt(pixel)) / kTileSize, u8(dmgRegLy + scyAt(pixel)), layer::Background);
    }
}

template <bool Colour> void drawWindow(int row) {
    const int map = dmgMapOffset(lcdc::WindowMap);
    for (int x = dmgWindowLeft(), column = 0; x < kScreenWidth; x += kTileSize, ++column)
        drawTile<Colour>(x, map, column, row, layer::Window);
}

template <class PaletteEntry> void shadePixels(int first, int end, PaletteEntry paletteEntry) {
    for (int pixel = first; pixel < end; ++pixel) {
        const int shade = bgpAt(pixel) >> 2 * (dmgLineAttributes[pixel] & 3) & 3;
        dmgLineColours[pixel] = dmgPalette[paletteEntry(pixel, shade)];
    }
}

template <bool Colour> void drawLayers() {
    const std::optional<int> windowRow = dmgTakeWindowRow();
    const int windowStart = windowRow ? std::max(dmgWindowLeft(), 0) : kScreenWidth;
    const bool backgroundShown = (Colour || dmgRegLcdc & lcdc::Background) && layerToggleMask & kBackgroundToggle;

    if (backgroundShown) {
        drawBackground<Colour>(windowStart);
    } else {
        dmgLineAttributes.storage.fill(layer::Background);
        dmgLineColours.storage.fill(kWhite);
    }
    if (windowRow)
        drawWindow<Colour>(*windowRow);

    if constexpr (!Colour) {
        const int firstTinted = !dmgSgbMode ? kScreenWidth : backgroundShown ? 0 : windowStart;
        shadePixels(0, firstTinted, [](int, int shade) { return shade; });
        shadePixels(firstTinted, kScreenWidth, [](int x, int shade) { return dmgSgbPaletteEntry(x, dmgRegLy, shade); });
    }
}

}  // namespace

void dmgDrawBackgroundLine() {
    if (dmgColourMode)
        drawLayers<true>();
    else
        drawLayers<false>();
}
