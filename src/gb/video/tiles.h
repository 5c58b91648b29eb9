// Tiles: 8 x 8 pixels of two bits. A row is two bytes, the low bits and then the high ones, leftmost pixel in bit 7.
#pragma once

#include "gb/registers.h"

namespace dmg {

constexpr int kTileSize = 8;
constexpr int kTileBytes = 16;
constexpr int kMapSize = 32;  // tiles, both ways

// A colour-mode map entry's second byte, and a sprite's fourth.
namespace attribute {

constexpr u8 Palette = 7;
constexpr u8 Bank = 1 << 3;
constexpr u8 Obp1 = 1 << 4;  // sprites outside colour mode
constexpr u8 FlipX = 1 << 5;
constexpr u8 FlipY = 1 << 6;
constexpr u8 Priority = 1 << 7;  // the background is in front

}  // namespace attribute

}  // namespace dmg

// Each byte with its bits in reverse order.
inline constexpr auto dmgFlipTable = [] {
    std::array<u8, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            table[byte] |= (byte >> bit & 1) << (7 - bit);
    return table;
}();

// One bit plane of a row, spread out to a byte for each pixel; the leftmost pixel is the lowest byte.
inline constexpr auto dmgPlaneTable = [] {
    std::array<u64, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        for (int pixel = 0; pixel < 8; ++pixel)
            table[byte] |= u64(byte >> (7 - pixel) & 1) << 8 * pixel;
    return table;
}();

// The colour numbers of a row, laid out in the same way.
inline u64 dmgDecodeTileRow(const u8* row, bool flipped) {
    const u64 pixels = dmgPlaneTable[row[0]] | dmgPlaneTable[row[1]] << 1;
    return flipped ? __builtin_bswap64(pixels) : pixels;
}

// Where in video RAM a map starts, given the bit of LCDC that selects it.
inline int dmgMapOffset(u8 selectBit) {
    return dmgRegLcdc & selectBit ? 0x1C00 : 0x1800;
}

// Where in video RAM the tile of a map entry starts.
inline int dmgTileOffset(u8 entry) {
    return dmgRegLcdc & dmg::lcdc::UnsignedTiles ? entry * dmg::kTileBytes : 0x1000 + s8(entry) * dmg::kTileBytes;
}
