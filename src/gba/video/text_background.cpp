// Text backgrounds: a scrolled map of tiles, made of one, two or four blocks of 32 x 32 entries.

#include "gba/video/backgrounds.h"
#include "gba/video/tiles.h"

namespace gba_video {
namespace {

constexpr int kBlockTiles = 32;
constexpr int kBlockPixels = kBlockTiles * kTileSize;
constexpr int kMapRowBytes = kBlockTiles * sizeof(u16);
constexpr int kBlockBytes = kBlockTiles * kMapRowBytes;

// A line touches 31 tiles; one more makes whole vectors.
constexpr int kTilesFetched = 32;

struct MapEntry {
    u16 bits;

    u16 tile() const { return field(bits, 0, 10); }
    bool mirrored() const { return flag(bits, 10); }
    bool upsideDown() const { return flag(bits, 11); }
    u16 paletteBank() const { return field(bits, 12, 4); }
};

using MapRow = std::array<MapEntry, kTilesFetched>;
using TexelRow = std::array<u8, kTilesFetched * kTileSize>;

// The entries from map pixel (x, y) rightwards: the rest of one block's row, then the start of the next one's.
MapRow fetchMapRow(BackgroundControl control, int x, int y) {
    const int blocksAcross = control.isWideText() ? 2 : 1;
    const int blockRow = control.isTallText() ? y / kBlockPixels % 2 : 0;
    const u8* row = &gbaVramRegion[control.mapBase() + blockRow * blocksAcross * kBlockBytes +
                                   y / kTileSize % kBlockTiles * kMapRowBytes];

    std::array<MapEntry, 2 * kBlockTiles> twoBlocks;
    for (int i = 0; i < 2; ++i) {
        const int block = (x / kBlockPixels + i) & (blocksAcross - 1);
        std::memcpy(&twoBlocks[i * kBlockTiles], row + block * kBlockBytes, kMapRowBytes);
    }
    return loadLe<MapRow>(&twoBlocks[x / kTileSize % kBlockTiles]);
}

// The palette entries along row `y` of the tiles. With 16 colours, the bank is in the high half of every byte.
template <Depth D> TexelRow fetchTexels(const u8* tiles, const MapRow& entries, u16 y) {
    constexpr TileRow kBankInEveryByte = 0x10101010'10101010;

    std::array<u16, kTilesFetched> offsets;
    for (int i = 0; i < kTilesFetched; ++i) {
        const u16 row = entries[i].upsideDown() ? kTileSize - 1 - y : y;
        offsets[i] = entries[i].tile() * kTileBytes<D> + row * kTileRowBytes<D>;
    }

    TexelRow texels;
    for (int i = 0; i < kTilesFetched; ++i) {
        TileRow row = readTileRow<D>(tiles + offsets[i]);
        if (entries[i].mirrored())
            row = mirrored(row);
        if constexpr (D == Depth::Colors16)
            row |= entries[i].paletteBank() * kBankInEveryByte;
        storeLe(&texels[i * kTileSize], row);
    }
    return texels;
}

template <Depth D> void drawTiles(const Background& background, int mapX, int mapY) {
    constexpr u8 kColorBits = (1 << static_cast<int>(D)) - 1;

    const TexelRow texels = fetchTexels<D>(&gbaVramRegion[background.control.tileBase()],
                                           fetchMapRow(background.control, mapX, mapY), mapY % kTileSize);
    const u8* visible = &texels[mapX % kTileSize];
    const PixelWord tag = background.tag;
    for (int x = 0; x < kLineWidth; ++x)
        background.line[x] = tag | visible[x] | (visible[x] & kColorBits ? 0 : kTransparent);
}

}  // namespace

void gbaRenderTextBgLine(int number) {
    const Background background(number);
    const int mapX = gbaShadow(io::BG0HOFS + 4 * number);
    const int mapY = gbaShadow(io::BG0VOFS + 4 * number) + currentLine() - background.linesIntoMosaic();
    if (background.control.has256Colors())
        drawTiles<Depth::Colors256>(background, mapX, mapY);
    else
        drawTiles<Depth::Colors16>(background, mapX, mapY);
    background.applyHorizontalMosaic();
}

}  // namespace gba_video
