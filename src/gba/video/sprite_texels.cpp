#include "gba/video/sprite_texels.h"

#include "gba/video/line_buffers.h"
#include "gba/video/tiles.h"

#include <algorithm>

namespace gba_video {
namespace {

constexpr u32 kSpriteTiles = 0x10000;
constexpr u32 kSpriteTilesMask = 0x7FFF;
constexpr int kTileNumberBytes = 32;  // tile numbers count in 16-colour tiles at either depth
constexpr int kTileGridRowBytes = 32 * kTileNumberBytes;
constexpr int kFirstTileBesideBitmaps = 512;

constexpr int kAffineSetUpCycles = 8;
constexpr int kAffinePixelCycles = 2;
constexpr int kNormalSetUpCycles = -2;  // its entry's cycles are given back
constexpr int kNormalPixelCycles = 1;

// A sprite's picture: its tiles follow one another, or are cut from a grid that is 32 tile numbers wide.
template <Depth D> class SpritePicture {
public:
    explicit SpritePicture(const Sprite& sprite) {
        const bool linear = DisplayControl{}.spriteTilesAreLinear();
        start_ = (sprite.tile() & (D == Depth::Colors256 && !linear ? ~1 : ~0)) * kTileNumberBytes;
        pitch_ = linear ? sprite.width() / kTileSize * kTileBytes<D> : kTileGridRowBytes;
    }

    const u8* tileRow(u32 tileColumn, u32 y) const {
        const u32 offset =
            start_ + y / kTileSize * pitch_ + tileColumn * kTileBytes<D> + y % kTileSize * kTileRowBytes<D>;
        return &gbaVramRegion[kSpriteTiles + (offset & kSpriteTilesMask)];
    }

    u8 texel(u32 x, u32 y) const {
        const u8* row = tileRow(x / kTileSize, y);
        if constexpr (D == Depth::Colors256)
            return row[x % kTileSize];
        return field(loadLe<u32>(row), x % kTileSize * 4, 4);
    }

private:
    u32 start_;
    u32 pitch_;
};

// The columns of a sprite's field that get drawn.
struct Columns {
    int first = 0;
    int count = 0;
    int screenX = 0;
};

// Columns left of the screen are free; those right of it are paid for like any other.
Columns payForColumns(const Sprite& sprite, int& cycles) {
    const bool wraps = sprite.x() + sprite.fieldWidth() > kSpriteSpaceWidth;
    if (sprite.x() >= kLineWidth && !wraps)
        return {};

    cycles -= sprite.isAffine() ? kAffineSetUpCycles : kNormalSetUpCycles;
    if (DisplayControl{}.mode() >= kFirstBitmapMode && sprite.tile() < kFirstTileBesideBitmaps)
        return {};

    const int first = wraps ? kSpriteSpaceWidth - sprite.x() : 0;
    const int screenX = wraps ? 0 : sprite.x();
    const int wanted = sprite.fieldWidth() - first;
    const int affordable = sprite.isAffine() ? cycles / kAffinePixelCycles : cycles / kNormalPixelCycles;
    cycles -= wanted * (sprite.isAffine() ? kAffinePixelCycles : kNormalPixelCycles);
    return {first, std::min({wanted, affordable, kLineWidth - screenX}), screenX};
}

template <Depth D> TexelRun fetchNormal(const Sprite& sprite, int line, Columns columns, TexelBuffer& buffer) {
    const SpritePicture<D> picture(sprite);
    const int tiles = sprite.width() / kTileSize;
    for (int tile = 0; tile < tiles; ++tile) {
        const TileRow row = readTileRow<D>(picture.tileRow(tile, line));
        if (sprite.mirrored())
            storeLe(&buffer[(tiles - 1 - tile) * kTileSize], mirrored(row));
        else
            storeLe(&buffer[tile * kTileSize], row);
    }
    return {columns.screenX, ByteView(buffer).subspan(columns.first, columns.count)};
}

// The matrix turns the field about its centre. A straight line enters and leaves the picture once, so the pixels that
// fall inside it are one run.
template <Depth D> TexelRun fetchAffine(const Sprite& sprite, int line, Columns columns, TexelBuffer& buffer) {
    const SpritePicture<D> picture(sprite);
    const SpriteMatrix matrix = sprite.matrix();
    const u32 width = sprite.width() << 8;
    const u32 height = sprite.height() << 8;
    const int right = columns.first - sprite.fieldWidth() / 2;
    const int down = line - sprite.fieldHeight() / 2;
    u32 x = matrix.pa * right + matrix.pb * down + width / 2;
    u32 y = matrix.pc * right + matrix.pd * down + height / 2;

    int skipped = 0;
    for (; skipped < columns.count && (x >= width || y >= height); x += matrix.pa, y += matrix.pc)
        ++skipped;
    int fetched = 0;
    for (; skipped + fetched < columns.count && x < width && y < height; x += matrix.pa, y += matrix.pc)
        buffer[fetched++] = picture.texel(x >> 8, y >> 8);
    return {columns.screenX + skipped, ByteView(buffer).first(fetched)};
}

template <Depth D> TexelRun fetch(const Sprite& sprite, int line, Columns columns, TexelBuffer& buffer) {
    return sprite.isAffine() ? fetchAffine<D>(sprite, line, columns, buffer)
                             : fetchNormal<D>(sprite, line, columns, buffer);
}

}  // namespace

TexelRun fetchSpriteTexels(const Sprite& sprite, int mosaicHeight, int& cycles, TexelBuffer& buffer) {
    const Columns columns = payForColumns(sprite, cycles);
    if (columns.count <= 0)
        return {};

    int line = sprite.lineAt(currentLine());
    if (!sprite.isAffine() && sprite.upsideDown())
        line = sprite.height() - 1 - line;
    if (sprite.mosaic())
        line -= line % mosaicHeight;
    return sprite.has256Colors() ? fetch<Depth::Colors256>(sprite, line, columns, buffer)
                                 : fetch<Depth::Colors16>(sprite, line, columns, buffer);
}

}  // namespace gba_video
