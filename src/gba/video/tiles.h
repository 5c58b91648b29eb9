// Tiles of 8 x 8 texels, at four or eight bits each. A whole row is decoded at once, in a 64-bit number.
#pragma once

#include "common/little_endian.h"
#include "common/types.h"

namespace gba_video {

constexpr int kTileSize = 8;

enum class Depth { Colors16 = 4, Colors256 = 8 };

template <Depth D> constexpr int kTileRowBytes = static_cast<int>(D);
template <Depth D> constexpr int kTileBytes = kTileRowBytes<D>* kTileSize;

// One byte for each texel, the leftmost lowest.
using TileRow = u64;

template <Depth D> TileRow readTileRow(const u8* row) {
    if constexpr (D == Depth::Colors256)
        return loadLe<u64>(row);
    u64 texels = loadLe<u32>(row);
    texels = (texels | texels << 16) & 0x0000FFFF'0000FFFF;
    texels = (texels | texels << 8) & 0x00FF00FF'00FF00FF;
    return (texels | texels << 4) & 0x0F0F0F0F'0F0F0F0F;
}

inline TileRow mirrored(TileRow texels) {
    return __builtin_bswap64(texels);
}

}  // namespace gba_video
