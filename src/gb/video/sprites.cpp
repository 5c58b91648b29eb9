// Sprites: forty entries in OAM, of which a line takes the first ten that cross it.
#include "common/run_settings.h"
#include "gb/model.h"
#include "gb/sgb/sgb.h"
#include "gb/video/line.h"
#include "gb/video/palette.h"

using namespace dmg;

namespace {

constexpr u32 kSpriteToggle = 1 << 12;
constexpr int kSpriteCount = 40;
constexpr int kSpritesPerLine = 10;

// OAM's coordinates are offset, so that a sprite can slide off the top and the left.
struct Sprite {
    int index;

    u8 byte(int which) const { return dmgMemory[kOam + 4 * index + which]; }
    int top() const { return byte(0) - 16; }
    int left() const { return byte(1) - 8; }
    u8 tile() const { return byte(2); }
    u8 attributes() const { return byte(3); }
};

int spriteHeight() {
    return dmgRegLcdc & lcdc::TallSprites ? 2 * kTileSize : kTileSize;
}

// Calls `visit(sprite, how many came before it)`.
template <class Visit> void forSpritesOnLine(Visit visit) {
    if (!(dmgRegLcdc & lcdc::Sprites) || !(layerToggleMask & kSpriteToggle))
        return;
    const int line = dmgRegLy;
    const unsigned height = spriteHeight();
    int found = 0;
    for (Sprite sprite{0}; sprite.index < kSpriteCount; ++sprite.index) {
        if (unsigned(line - sprite.top()) >= height) [[likely]]
            continue;
        if (sprite.top() >= kScreenHeight || sprite.left() <= -kTileSize || sprite.left() >= kScreenWidth)
            continue;
        visit(sprite, found);
        if (++found == kSpritesPerLine)
            return;
    }
}

u64 pixelsOnLine(Sprite sprite) {
    const int height = spriteHeight();
    const int tile = height > kTileSize ? sprite.tile() & ~1 : sprite.tile();
    const int line = dmgRegLy - sprite.top();
    const int row = sprite.attributes() & attribute::FlipY ? height - 1 - line : line;
    const u8* const vram = dmgVideoRam(sprite.attributes() & attribute::Bank ? 1 : 0);
    return dmgDecodeTileRow(vram + tile * kTileBytes + 2 * row, sprite.attributes() & attribute::FlipX);
}

// Whether what a pixel already shows stays in front. Sprites are drawn in OAM's order, which settles it in colour
// mode; in the others the sprite further left wins.
bool hidden(Sprite sprite, u16 shown) {
    const int number = shown & ~layer::Mask;
    if ((shown & layer::Mask) == layer::Sprite)
        return dmgColourMode || Sprite{number}.left() <= sprite.left();
    return number != 0 && dmgRegLcdc & lcdc::Background &&
           (sprite.attributes() & attribute::Priority || (shown & layer::Mask) == layer::InFront);
}

int paletteEntry(Sprite sprite, int x, int number) {
    if (dmgColourMode)
        return kSpriteColours + 4 * (sprite.attributes() & attribute::Palette) + number;
    const int shade = (sprite.attributes() & attribute::Obp1 ? dmgObj1Shades : dmgObj0Shades)[number];
    return dmgSgbMode ? dmgSgbPaletteEntry(x, dmgRegLy, shade) : kMonoSpriteColours + shade;
}

void dmgDrawSpriteTile(Sprite sprite) {
    constexpr int kShadeLead = 11;
    const int firstPixel = std::max(sprite.left(), 0);
    dmgObj0Shades = dmgUnpackShades(dmgValueAtPixel(dmgLineObp0, firstPixel, kShadeLead));
    dmgObj1Shades = dmgUnpackShades(dmgValueAtPixel(dmgLineObp1, firstPixel, kShadeLead));

    u64 pixels = pixelsOnLine(sprite) >> 8 * (firstPixel - sprite.left());
    for (int x = firstPixel; pixels != 0 && x < kScreenWidth; ++x, pixels >>= 8) {
        const int number = pixels & 3;
        if (number == 0 || hidden(sprite, dmgLineAttributes[x]))
            continue;
        dmgLineAttributes[x] = layer::Sprite | sprite.index;
        dmgLineColours[x] = dmgPalette[paletteEntry(sprite, x, number)];
    }
}

}  // namespace

void dmgScanSprites(SpriteScan scan) {
    if (scan == SpriteScan::Draw)
        return forSpritesOnLine([](Sprite sprite, int) { dmgDrawSpriteTile(sprite); });

    // Fetching a sprite takes two and a half single-speed cycles.
    dmgLineSpriteTicks.fill(0);
    forSpritesOnLine(
        [](Sprite sprite, int before) { dmgDelayTransfer(sprite.left(), dmgDoubleSpeed ? 5 : 2 + before % 2); });
}
