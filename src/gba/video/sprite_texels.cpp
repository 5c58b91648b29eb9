/*
 * Turns the row of a sprite that crosses the current line into a run of colour numbers. `fetch`
 * charges the sprite's cycles first, which also settles the columns to draw, then finds the row
 * and hands both to the normal or the affine reader for the sprite's colour depth. Both readers
 * fill the one `buffer_`, and the run points into it, so it has to be used before the next fetch.
 */
#include "gba/video/sprite_texels.h"

#include <algorithm>

namespace gba_video {
namespace {

constexpr u32 kSpriteTiles = 0x10000;
constexpr u32 kSpriteTilesMask = 0x7FFF;
constexpr u32 kTileNumberBytes = 32;  // tile numbers count in 16-colour tiles at either depth
constexpr u32 kTileGridRowBytes = 32 * kTileNumberBytes;
constexpr int kFirstTileBesideBitmaps = 512;

// A sprite's picture: its tiles follow one another, or are cut from a grid that is 32 tile numbers wide.
template <Depth D> class SpritePicture {
public:
    // In the grid, a 256-colour sprite ignores the lowest bit of its tile number, so 5 starts at
    // tile 4. In a linear layout a row of tiles is as long as the sprite is wide: 32 pixels at 16
    // colours make 4 tiles, or 128 bytes.
    SpritePicture(const Sprite& sprite, bool linear)
        : start_((sprite.tile & (D == Depth::Colors256 && !linear ? ~1 : ~0)) * kTileNumberBytes),
          pitch_(linear ? sprite.width * kTileRowBytes<D> : kTileGridRowBytes) {}

    const u8* tileRow(u32 tileColumn, u32 y) const {
        // The mask keeps the offset within the 32 KB of sprite tiles: a picture that runs past
        // tile number 1023 goes on at number 0.
        const u32 offset =
            start_ + y / kTileSize * pitch_ + y % kTileSize * kTileRowBytes<D> + tileColumn * kTileBytes<D>;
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

}  // namespace

// Columns left of the screen are free; those right of it are paid for like any other.
TexelFetcher::Columns TexelFetcher::payForColumns(const Sprite& sprite, int& cycles) const {
    const int cyclesForPixels = cycles - drawingCycles(sprite, 0);
    // In the bitmap modes the lower 512 tile numbers show nothing. Such a sprite pays its set-up
    // cost and gets no columns.
    if (sprite.tile < kFirstTileBesideBitmaps && display_.mode() >= kFirstBitmapMode) {
        cycles = cyclesForPixels;
        return {};
    }
    const int first = std::max(-sprite.left, 0);
    const int wanted = sprite.fieldWidth - first;
    const int affordable = sprite.isAffine ? cyclesForPixels / 2 : cyclesForPixels;
    // The full width is charged even when less can be drawn, and `cycles` may end below 0, which
    // stops the sprites after it. A normal sprite 64 wide at the left edge with 20 cycles left
    // draws 22 columns, two cycles being given back, and leaves -42.
    cycles -= drawingCycles(sprite, wanted);
    return {first, std::min(std::min(wanted, affordable), kLineWidth - sprite.left)};
}

template <Depth D> TexelRun TexelFetcher::fetchNormal(const Sprite& sprite, int row, Columns columns) {
    const SpritePicture<D> picture(sprite, display_.spriteTilesAreLinear());
    const u32 tiles = static_cast<u32>(sprite.width) / kTileSize;
    if (sprite.mirrored) {
        // Mirroring takes the tiles in reverse order and also flips each one: in a sprite of four
        // tiles, the first eight pixels are tile 3 backwards.
        for (u32 tile = 0; tile < tiles; ++tile)
            buffer_.setLanes(tile * kTileSize, readTileRow<D>(picture.tileRow(tiles - 1 - tile, row), true));
    } else {
        for (u32 tile = 0; tile < tiles; ++tile)
            buffer_.setLanes(tile * kTileSize, readTileRow<D>(picture.tileRow(tile, row), false));
    }
    return {sprite.left + columns.first, columns.count, &buffer_[columns.first]};
}

// The matrix turns the field about its centre. A straight line enters and leaves the picture once, so the pixels that
// fall inside it are one run.
template <Depth D> TexelRun TexelFetcher::fetchAffine(const Sprite& sprite, int row, Columns columns) {
    const SpritePicture<D> picture(sprite, display_.spriteTilesAreLinear());
    const SpriteMatrix matrix = sprite.matrix();
    // Coordinates have 8 bits of fraction and are unsigned, so a negative one wraps to a huge
    // number and a single comparison per axis finds both edges.
    const u32 width = sprite.width << 8;
    const u32 height = sprite.height << 8;
    const int right = columns.first - sprite.fieldWidth / 2;
    const int down = row - sprite.fieldHeight / 2;
    u32 x = matrix.pa * right + matrix.pb * down + width / 2;
    u32 y = matrix.pc * right + matrix.pd * down + height / 2;

    // With `pa` at 256 and `pc` at 0, a 32-pixel picture in a double-size field starts at x = -16,
    // so the first 16 columns are skipped.
    int skipped = 0;
    for (; skipped < columns.count && (x >= width || y >= height); x += matrix.pa, y += matrix.pc)
        ++skipped;
    int fetched = 0;
    for (; skipped + fetched < columns.count && x < width && y < height; x += matrix.pa, y += matrix.pc)
        buffer_[fetched++] = picture.texel(x >> 8, y >> 8);
    return {sprite.left + columns.first + skipped, fetched, buffer_.data()};
}

TexelRun TexelFetcher::fetch(const Sprite& sprite, int& cycles) {
    const Columns columns = payForColumns(sprite, cycles);
    // The count is negative when an affine sprite cannot even pay its set-up.
    if (columns.count <= 0)
        return {};

    int row = line_ - sprite.top;
    // Only sprites that are not affine get flipped, so the field is as high as the picture and the
    // row stays inside it.
    if (sprite.upsideDown)
        row = sprite.height - 1 - row;
    if (sprite.mosaic)
        row -= row % mosaicHeight_;

    using enum Depth;
    if (sprite.isAffine)
        return sprite.has256Colors ? fetchAffine<Colors256>(sprite, row, columns)
                                   : fetchAffine<Colors16>(sprite, row, columns);
    return sprite.has256Colors ? fetchNormal<Colors256>(sprite, row, columns)
                               : fetchNormal<Colors16>(sprite, row, columns);
}

}  // namespace gba_video
