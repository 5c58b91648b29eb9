// Sprites: forty entries in OAM, of which a line takes the first ten that cross it.
#include "common/run_settings.h"
#include "gb/model.h"
#include "gb/sgb/sgb.h"
#include "gb/video/line.h"
#include "gb/video/palette.h"

#include <bit>

using namespace dmg;

namespace {

constexpr u32 kSpriteToggle = 1 << 12;
constexpr int kSpriteCount = 40;
constexpr int kSpritesPerLine = 10;
constexpr int kTopMargin = 2 * kTileSize;

// OAM's coordinates are offset, so that a sprite can slide off the top and the left.
struct Sprite {
    u8 y;
    u8 x;
    u8 tile;
    u8 attributes;

    int top() const { return y - kTopMargin; }
    int left() const { return x - kTileSize; }
};

int spriteHeight() {
    return dmgRegLcdc & lcdc::TallSprites ? 2 * kTileSize : kTileSize;
}

// The entries whose rows cross line LY, as bits in OAM's order. The host looks at four entries at once: a lane holds
// one whole entry, and the row is worked out from its low byte, Y.
u64 spritesCrossingLine() {
    using Entries = u32 __attribute__((vector_size(16)));
    constexpr int kLanes = sizeof(Entries) / sizeof(Sprite);
    constexpr int kBitsPerHalf = 32;
    constexpr Entries kLaneBits = {1, 2, 4, 8};
    const u32 line = dmgRegLy + kTopMargin, height = spriteHeight();

    std::array<Entries, 2> halves{};  // entries 0 to 31, and the rest
#pragma GCC unroll 10
    for (int first = 0; first < kSpriteCount; first += kLanes) {
        const Entries rows = line - (loadLe<Entries>(&dmgMemory[kOam + first * sizeof(Sprite)]) & 0xFF);
        halves[first / kBitsPerHalf] |= (rows < height) & (kLaneBits << first % kBitsPerHalf);
    }
    const auto bits = [](Entries lanes) { return u64(lanes[0] | lanes[1] | lanes[2] | lanes[3]); };
    return bits(halves[0]) | bits(halves[1]) << kBitsPerHalf;
}

// Calls `visit(sprite, how many came before it)`.
template <class Visit> void forSpritesOnLine(Visit visit) {
    if (!(dmgRegLcdc & lcdc::Sprites) || !(layerToggleMask & kSpriteToggle))
        return;
    int found = 0;
    for (u64 crossing = spritesCrossingLine(); crossing; crossing &= crossing - 1) {
        const auto sprite = loadLe<Sprite>(&dmgMemory[kOam + std::countr_zero(crossing) * sizeof(Sprite)]);
        if (sprite.top() >= kScreenHeight || sprite.left() <= -kTileSize || sprite.left() >= kScreenWidth)
            continue;
        visit(sprite, found);
        if (++found == kSpritesPerLine)
            return;
    }
}

DmgTileRow rowOnLine(Sprite sprite) {
    const int height = spriteHeight();
    const int tile = height > kTileSize ? sprite.tile & ~1 : sprite.tile;
    const int line = dmgRegLy - sprite.top();
    const int row = sprite.attributes & attribute::FlipY ? height - 1 - line : line;
    const u8* const vram = dmgVideoRam(sprite.attributes & attribute::Bank ? 1 : 0);
    return DmgTileRow(vram + tile * kTileBytes + 2 * row, sprite.attributes & attribute::FlipX);
}

// Where what the line already shows stays in front. Sprites are drawn in OAM's order, which settles it in colour mode;
// in the others the sprite further left wins.
DmgPixels covered(Sprite sprite, DmgPixels shown) {
    const DmgPixels layers = shown & layer::Mask, details = shown & ~layer::Mask;
    const DmgPixels bySprite = details <= dmgAllPixels(dmgColourMode ? 0xFF : sprite.x);
    const DmgPixels inFront = sprite.attributes & attribute::Priority ? ~DmgPixels{} : layers == layer::InFront;
    const DmgPixels byBackground = dmgRegLcdc & lcdc::Background ? inFront & (details != 0) : DmgPixels{};
    return dmgChoose(layers == layer::Sprite, bySprite, byBackground);
}

DmgPixels shadedColours(Sprite sprite, DmgPixels numbers) {
    const DmgShades& shades = sprite.attributes & attribute::Obp1 ? dmgObj1Shades : dmgObj0Shades;
    DmgPixels colours{};
    for (int i = 0; i < kTileSize; ++i) {
        const int x = std::clamp(sprite.left() + i, 0, kScreenWidth - 1), shade = shades[numbers[i]];
        colours[i] = dmgPalette[dmgSgbMode ? dmgSgbPaletteEntry(x, dmgRegLy, shade) : kMonoSpriteColours + shade];
    }
    return colours;
}

void refreshShades(int pixel) {
    constexpr int kLead = 11;
    dmgObj0Shades = dmgUnpackShades(dmgValueAtPixel(dmgLineObp0, pixel, kLead));
    dmgObj1Shades = dmgUnpackShades(dmgValueAtPixel(dmgLineObp1, pixel, kLead));
}

void dmgDrawSpriteTile(Sprite sprite) {
    const int x = sprite.left();
    if (!dmgColourMode)
        refreshShades(std::max(x, 0));
    const DmgTileRow row = rowOnLine(sprite);
    const DmgPixels colours =
        dmgColourMode ? row.colours(&dmgPalette[kSpriteColours + 4 * (sprite.attributes & attribute::Palette)])
                      : shadedColours(sprite, row.numbers());

    const DmgPixels shown = dmgLineAttributes.load(x);
    const DmgPixels drawn = row.opaque() & ~covered(sprite, shown);
    dmgLineAttributes.store(x, dmgChoose(drawn, dmgAllPixels(layer::Sprite | sprite.x), shown));
    dmgLineColours.store(x, dmgChoose(drawn, colours, dmgLineColours.load(x)));
}

}  // namespace

void dmgScanSprites(SpriteScan scan) {
    if (scan == SpriteScan::Draw)
        return forSpritesOnLine([](Sprite sprite, int) { dmgDrawSpriteTile(sprite); });

    // Fetching a sprite takes two and a half single-speed cycles.
    dmgClearTransferDelays();
    forSpritesOnLine(
        [](Sprite sprite, int before) { dmgDelayTransfer(sprite.left(), dmgDoubleSpeed ? 5 : 2 + before % 2); });
}
