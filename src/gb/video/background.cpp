// The background and the window. Colour mode knows a pixel's colour with its tile; the other modes first lay down
// colour numbers and then shade them, because BGP may change at any pixel.
#include "common/run_settings.h"
#include "gb/model.h"
#include "gb/sgb/sgb.h"
#include "gb/video/line.h"
#include "gb/video/palette.h"
#include "gb/video/window.h"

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

// Covers the pixels from `x` to `end` with pixel row `y` of the map at `mapOffset`, from `column` on.
template <bool Colour> void drawTiles(int x, int end, int mapOffset, unsigned column, unsigned y, s16 layerCode) {
    const u8* const vram = dmgVideoRam(0);
    const u8* const entries = vram + mapOffset + y / kTileSize * kMapSize;
    const std::array<int, 2> rowOffsets{int(y % kTileSize) * 2, int(~y % kTileSize) * 2};         // by FlipY
    const std::array<DmgPixels, 2> codes{dmgAllPixels(layerCode), dmgAllPixels(layer::InFront)};  // by Priority
    for (; x < end; x += kTileSize, ++column) {
        const u8* const entry = &entries[column % kMapSize];
        const u8 attributes = Colour ? entry[kVramBankSize] : 0;
        const u8* const bank = vram + (attributes & attribute::Bank ? kVramBankSize : 0);
        const DmgTileRow pixels(bank + dmgTileOffset(*entry) + rowOffsets[bool(attributes & attribute::FlipY)],
                                attributes & attribute::FlipX);

        dmgLineAttributes.store(x, pixels.numbers() | codes[bool(attributes & attribute::Priority)]);
        if constexpr (Colour)
            dmgLineColours.store(x, pixels.colours(&dmgPalette[4 * (attributes & attribute::Palette)]));
    }
}

// The fine scroll is fixed as the line starts; the scroll registers are looked at again for every tile.
template <bool Colour> void drawBackground(int end) {
    const int map = dmgMapOffset(lcdc::BackgroundMap);
    const int first = -(scxAt(0) % kTileSize);
    if (!dmgHistoriesVary)
        return drawTiles<Colour>(first, end, map, scxAt(0) / kTileSize, u8(dmgRegLy + scyAt(0)), layer::Background);
    for (int x = first; x < end; x += kTileSize) {
        const int pixel = std::max(x, 0);
        drawTiles<Colour>(x, x + 1, map, (pixel + scxAt(pixel)) / kTileSize, u8(dmgRegLy + scyAt(pixel)),
                          layer::Background);
    }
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
        drawTiles<Colour>(dmgWindowLeft(), kScreenWidth, dmgMapOffset(lcdc::WindowMap), 0, *windowRow, layer::Window);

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
