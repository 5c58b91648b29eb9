// The 8-bit handhelds' video memory as the viewers draw it: the two tile maps, the forty sprites, the tiles and the
// palettes. In colour mode video memory has two banks; otherwise it lies in the image of the address space.
#include "gb/viewers/sources.h"

#include "common/text.h"
#include "gb/cartridge.h"
#include "gb/memory.h"
#include "gb/model.h"
#include "gb/video/palette.h"
#include "gb/video/tiles.h"

#include <algorithm>

namespace {

using namespace dmg;

constexpr u16 kLowTiles = 0x8000;   // numbered 0 to 255
constexpr u16 kHighTiles = 0x8800;  // numbered -128 to 127
constexpr u16 kMaps[] = {0x9800, 0x9C00};
// 0x800 bytes, or 128 tiles, so the two sets overlap by half.
constexpr int kHighTilesOffset = kHighTiles - kLowTiles;
constexpr u8 kTallSprites = 1 << 2;  // LCDC

// Outside colour mode the number is ignored and the one bank in the address space is returned.
const u8* bank(int number) {
    return dmgColourMode ? &dmgVram[number * kVramBankSize] : &dmgMemory[kVram];
}

// Bit 7 is the leftmost pixel; the high plane gives the colour number's high bit.
template <class Color>
void drawTileRow(RgbPicture& picture, int x, int y, const u8* planes, bool flipped, Color color) {
    // Mirroring the bytes beforehand lets the loop below run from bit 7 down in both cases. A low
    // byte of 0x80 and a high byte of 0x80 give colour number 3 at the left, or at the right when
    // flipped.
    const u8 low = flipped ? dmgFlipTable[planes[0]] : planes[0];
    const u8 high = flipped ? dmgFlipTable[planes[1]] : planes[1];
    for (int bit = 7; bit >= 0; --bit)
        putConsoleColor(picture.pixel(x + 7 - bit, y), color((high >> bit & 1) * 2 + (low >> bit & 1)));
}

// Draws a whole 32 by 32 map as 256 by 256 pixels, regardless of scrolling. The user's choices,
// not LCDC, select the map and the tile set, and draw and entryAt have to read them alike for the
// details to match the picture.
class GbMapSource final : public MapSource {
public:
    static constexpr int kTileDataChoice = 0;
    static constexpr int kMapChoice = 1;

    bool present() const override { return dmgCartridgeLoaded(); }

    void draw() override {
        const u8* const first = bank(0);
        const u8* const second = dmgColourMode ? bank(1) : nullptr;
        // Offset from the start of video RAM, as the bank pointers start there too: 0x1800 or
        // 0x1C00.
        const int map = kMaps[choices[kMapChoice]] - kVram;
        const int tiles = highTiles() ? kHighTilesOffset : 0;
        picture = RgbPicture(256, 256);
        for (int entry = 0; entry < kMapSize * kMapSize; ++entry) {
            // The subtraction wraps in eight bits and turns a signed number into an index from
            // 0x8800. Entry 0x80, which is -128, becomes 0, and entry 0 becomes 128, the tile at
            // 0x9000.
            const u8 tile = first[map + entry] - (highTiles() ? 128 : 0);
            // Bank 1 holds the attributes at the same offset as the tile number in bank 0. Without
            // colour mode they count as 0: no flip, first bank.
            const u8 attributes = second ? second[map + entry] : 0;
            const u8* const rows = (attributes & attribute::Bank ? second : first) + tiles + tile * kTileBytes;
            const int x = entry % kMapSize * kTileSize, y = entry / kMapSize * kTileSize;
            for (int row = 0; row < kTileSize; ++row) {
                const int stored = attributes & attribute::FlipY ? 7 - row : row;
                drawTileRow(picture, x, y + row, rows + 2 * stored, attributes & attribute::FlipX, [&](int number) {
                    return dmgPalette[dmgColourMode ? (attributes & attribute::Palette) * 4 + number : number];
                });
            }
        }
    }

    ViewerTexts entryAt(int x, int y) const override {
        if (!present())
            return {};
        // One byte for each 8 by 8 square, 32 to a row. Pixel (20, 9) is column 2 of row 1, so in
        // the first map its address is 0x9822.
        const u16 address = kMaps[choices[kMapChoice]] + (y >> 3) * 32 + (x >> 3);
        const u8 number = bank(0)[address - kVram];
        const u8 attributes = dmgColourMode ? bank(1)[address - kVram] : 0;
        return {
            {1042, formatText("0x%08X", address)},
            {1046, formatText("%d", u8(number - (highTiles() ? 128 : 0)))},
            {1047, std::string{attributes & attribute::FlipX ? 'H' : '-', attributes & attribute::FlipY ? 'V' : '-'}},
            {1048, dmgColourMode ? formatText("%d", attributes & attribute::Palette) : "---"},
            {1157, dmgColourMode && (attributes & attribute::Priority) ? "P" : "-"},
        };
    }

private:
    bool highTiles() const { return choices[kTileDataChoice] == 1; }
};

// Shows sprites as OAM holds them, whether or not they are on the screen. Position and flips
// appear only in the texts; the picture is always drawn unflipped.
class GbSpriteSource final : public SpriteSource {
public:
    int count() const override { return 40; }
    bool present() const override { return dmgCartridgeLoaded(); }

    bool draw(int object) override {
        const u8* const entry = &dmgMemory[kOam + 4 * object];
        const u8 flags = entry[3];
        const bool tall = dmgRegLcdc & kTallSprites;
        // Tall sprites ignore bit 0 of the tile number: 0x15 shows tiles 0x14 and 0x15.
        const u8 tile = tall ? entry[2] & ~1 : entry[2];
        // The position is OAM's raw one, x before y, so a sprite in the screen's top left corner
        // reads "8,16".
        texts = {
            {1151, formatText("%d,%d", entry[1], entry[0])},
            {1154, formatText("%d", flags & attribute::Palette)},
            {1155, formatText("%d", tile)},
            {1156, formatText("%d", flags >> 7)},
            {1162, formatText("%d", flags >> 3 & 1)},
            {1244, formatText("%d", flags >> 4 & 1)},
            {1161, std::string{flags & attribute::FlipX ? 'H' : ' ', flags & attribute::FlipY ? 'V' : ' '}},
        };

        // Outside colour mode the shade tables pick from the first four colours.
        const DmgShades& shades = flags & attribute::Obp1 ? dmgObj1Shades : dmgObj0Shades;
        const u8* const rows = bank(dmgColourMode && (flags & attribute::Bank) ? 1 : 0) + tile * kTileBytes;
        // The second tile of a tall sprite directly follows the first in memory, so the row loop
        // simply runs on to 16.
        picture = RgbPicture(kTileSize, tall ? 2 * kTileSize : kTileSize);
        for (int row = 0; row < picture.height; ++row)
            drawTileRow(picture, 0, row, rows + 2 * row, false, [&](int number) {
                // In colour mode palette 3 and number 2 give entry 32 + 12 + 2 = 46.
                return dmgPalette[dmgColourMode ? kSpriteColours + (flags & attribute::Palette) * 4 + number
                                                : shades[number]];
            });
        return true;
    }
};

// Lays 256 tiles out 16 to a row. Tiles do not say which palette they belong to, so in colour mode
// the selected background palette is used, and otherwise the shades of BGP.
class GbTileSource final : public TileSource {
public:
    static constexpr int kBankChoice = 0;
    static constexpr int kBaseChoice = 1;

    int paletteCount() const override { return 8; }
    bool present() const override { return dmgCartridgeLoaded(); }

    void draw() override {
        // From the higher base the 256 tiles end at 0x9800, just where the maps begin.
        const u8* const data = bank(choices[kBankChoice]) + baseOffset();
        picture = RgbPicture(128, 128);
        for (int tile = 0; tile < 256; ++tile)
            for (int row = 0; row < kTileSize; ++row)
                drawTileRow(picture, tile % 16 * kTileSize, tile / 16 * kTileSize + row,
                            data + tile * kTileBytes + 2 * row, false, [&](int number) {
                                return dmgPalette[dmgColourMode ? palette * 4 + number : dmgBgShades[number]];
                            });
    }

    ViewerTexts tileAt(int x, int y) const override {
        // The number is the place in the picture, counted from the chosen base. Pixel (20, 9) is
        // tile 18, at 0x8120 from the lower base and 0x8920 from the higher.
        const int tile = x / 8 + y / 8 * 16;
        return {{1230, formatText("%d", tile)},
                {1042, formatText("%04x", kLowTiles + tile * kTileBytes + baseOffset())}};
    }

private:
    int baseOffset() const { return choices[kBaseChoice] == 1 ? kHighTilesOffset : 0; }
};

class GbPaletteSource final : public PaletteSource {
public:
    int count() const override { return kSpriteColours; }
    bool present() const override { return dmgCartridgeLoaded(); }

    void reload(bool sprites) override {
        std::vector<u16>& shown = colors[sprites];
        // The copy writes through an iterator and needs the room made first. With no cartridge,
        // entries added here are black and earlier ones keep their colours.
        shown.resize(kSpriteColours);
        if (present())
            std::copy_n(&dmgPalette[sprites ? kSpriteColours : 0], kSpriteColours, shown.begin());
    }

    // Keeps the place within its own set of 32, so 40 becomes 8.
    ViewerText placeOf(int index) const override { return {1042, formatText("%d", index & 31)}; }
};

}  // namespace

// The classes above are local to this source, so others reach them through these four functions.
// Each call makes a new object, which the caller owns.
std::unique_ptr<MapSource> gbMapSource() {
    return std::make_unique<GbMapSource>();
}

std::unique_ptr<SpriteSource> gbSpriteSource() {
    return std::make_unique<GbSpriteSource>();
}

std::unique_ptr<TileSource> gbTileSource() {
    return std::make_unique<GbTileSource>();
}

std::unique_ptr<PaletteSource> gbPaletteSource() {
    return std::make_unique<GbPaletteSource>();
}
