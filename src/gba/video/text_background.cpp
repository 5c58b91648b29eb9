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

// The fields of a map entry.
constexpr s16 kTileNumber = 0x3FF;
constexpr s16 kMirrored = 1 << 10;
constexpr s16 kUpsideDown = 1 << 11;
constexpr int kBankShift = 12;

using MapRow = LaneArray<u16, kTilesFetched>;

// The entries from map pixel (x, y) rightwards: the rest of one block's row, then the start of the next one's.
MapRow fetchMapRow(BackgroundControl control, u32 x, u32 y) {
    const u32 blocksAcross = control.isWideText() ? 2 : 1;
    const u32 blockRow = control.isTallText() ? y / kBlockPixels % 2 : 0;
    const u8* row = &gbaVramRegion[control.mapBase() + blockRow * blocksAcross * kBlockBytes +
                                   y / kTileSize % kBlockTiles * kMapRowBytes];

    std::array<u16, 2 * kBlockTiles> twoBlocks;
    for (int i = 0; i < 2; ++i) {
        const u32 block = (x / kBlockPixels + i) & (blocksAcross - 1);
        std::memcpy(&twoBlocks[i * kBlockTiles], row + block * kBlockBytes, kMapRowBytes);
    }
    return loadLe<MapRow>(&twoBlocks[x / kTileSize % kBlockTiles]);
}

template <Depth D> void drawTiles(const Background& background, u32 mapX, u32 mapY) {
    constexpr s16 kBankBits = D == Depth::Colors16 ? 0xF0 : 0;

    const MapRow entries = fetchMapRow(background.control, mapX, mapY);
    const Lanes y = inEveryLane(mapY % kTileSize);
    MapRow offsets;
    MapRow tags;
    for (int i = 0; i < kTilesFetched; i += kLanes) {
        const Lanes entry = entries.lanes(i);
        const Lanes row = (entry & kTileNumber) * kTileSize + choose((entry & kUpsideDown) == 0, y, 7 - y);
        offsets.setLanes(i, std::bit_cast<Lanes>(std::bit_cast<UnsignedLanes>(row) * kTileRowBytes<D>));
        tags.setLanes(i, background.tag | (entry >> (kBankShift - 4) & kBankBits));
    }

    const u8* tiles = &gbaVramRegion[background.control.tileBase()];
    const auto wordsOfTile = [&](int i) {
        return pixelWords(inEveryLane(tags[i]), readTileRow<D>(tiles + offsets[i], entries[i] & kMirrored));
    };

    // The first tile may begin left of the screen. The last may end right of it, where the line has room to spare.
    Line<PixelWord>& line = background.line;
    const u32 scrolledOff = mapX % kTileSize;
    line.setLanes(0, wordsOfTile(0));
    line.setLanes(0, line.lanes(scrolledOff));
    PixelWord* rest = &line[kTileSize - scrolledOff];
#pragma GCC unroll 30
    for (int i = 0; i < kLineWidth / kTileSize; ++i)
        storeLe(rest + i * kTileSize, wordsOfTile(i + 1));
}

}  // namespace

void gbaRenderTextBgLine(int number) {
    const Background background(number);
    const u32 mapX = gbaShadow(io::BG0HOFS + 4 * number);
    const u32 mapY = gbaShadow(io::BG0VOFS + 4 * number) + currentLine() - background.linesIntoMosaic();
    if (background.control.has256Colors())
        drawTiles<Depth::Colors256>(background, mapX, mapY);
    else
        drawTiles<Depth::Colors16>(background, mapX, mapY);
    background.applyHorizontalMosaic();
}

}  // namespace gba_video
