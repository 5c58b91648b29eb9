// Tiles: 8 x 8 pixels of two bits. A row is two bytes, the low bits and then the high ones, leftmost pixel in bit 7.
#pragma once

#include "common/little_endian.h"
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

// A value for each pixel of a tile's row, left to right. The host works on all eight at once; a comparison gives all
// ones where it holds.
using DmgPixels = s16 __attribute__((vector_size(16)));

inline DmgPixels dmgChoose(DmgPixels where, DmgPixels then, DmgPixels otherwise) {
    return otherwise ^ ((then ^ otherwise) & where);
}

inline DmgPixels dmgAllPixels(s16 value) {
    return DmgPixels{} + value;
}

// Each byte of a plane as pixels, all ones where its bit is set: from bit 7 on the left, and mirrored.
alignas(DmgPixels) inline constexpr auto dmgPlanePixels = [] {
    std::array<std::array<std::array<s16, dmg::kTileSize>, 256>, 2> table{};
    for (int byte = 0; byte < 256; ++byte)
        for (int pixel = 0; pixel < dmg::kTileSize; ++pixel) {
            table[0][byte][pixel] = byte >> (dmg::kTileSize - 1 - pixel) & 1 ? -1 : 0;
            table[1][byte][pixel] = byte >> pixel & 1 ? -1 : 0;
        }
    return table;
}();

class DmgTileRow {
public:
    DmgTileRow(const u8* planes, bool flipped)
        : low_(loadLe<DmgPixels>(&dmgPlanePixels[flipped][planes[0]])),
          high_(loadLe<DmgPixels>(&dmgPlanePixels[flipped][planes[1]])) {}

    DmgPixels opaque() const { return low_ | high_; }
    DmgPixels numbers() const { return (low_ & 1) | (high_ & 2); }

    // The palette's four colours are followed by at least four more entries, which are loaded but not used.
    DmgPixels colours(const u16* palette) const {
        const auto four = loadLe<DmgPixels>(palette);
        return dmgChoose(high_, dmgChoose(low_, all<3>(four), all<2>(four)),
                         dmgChoose(low_, all<1>(four), all<0>(four)));
    }

private:
    template <int I> static DmgPixels all(DmgPixels from) {
        return __builtin_shufflevector(from, from, I, I, I, I, I, I, I, I);
    }

    DmgPixels low_;
    DmgPixels high_;
};

// Where in video RAM a map starts, given the bit of LCDC that selects it.
inline int dmgMapOffset(u8 selectBit) {
    return dmgRegLcdc & selectBit ? 0x1C00 : 0x1800;
}

// Where in video RAM the tile of a map entry starts.
inline int dmgTileOffset(u8 entry) {
    return dmgRegLcdc & dmg::lcdc::UnsignedTiles ? entry * dmg::kTileBytes : 0x1000 + s8(entry) * dmg::kTileBytes;
}
