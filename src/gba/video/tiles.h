// Tiles of 8 x 8 texels, at four or eight bits each. A whole row is decoded at once, one texel to a lane.
#pragma once

#include "gba/video/lanes.h"

namespace gba_video {

constexpr int kTileSize = 8;

enum class Depth { Colors16 = 4, Colors256 = 8 };

template <Depth D> constexpr int kTileRowBytes = static_cast<int>(D);
template <Depth D> constexpr int kTileBytes = kTileRowBytes<D>* kTileSize;

template <Depth D> Lanes readTileRow(const u8* row, bool mirrored);

template <> inline Lanes readTileRow<Depth::Colors256>(const u8* row, bool mirrored) {
    const u64 texels = loadLe<u64>(row);
    return spreadBytes(mirrored ? __builtin_bswap64(texels) : texels);
}

// Four lanes share each half of the row. A multiplication moves each lane's own texel to its top.
template <> inline Lanes readTileRow<Depth::Colors16>(const u8* row, bool mirrored) {
    using Pairs = u32 __attribute__((vector_size(16)));
    constexpr UnsignedLanes kForwards{0x1000, 0x100, 0x10, 1, 0x1000, 0x100, 0x10, 1};
    constexpr UnsignedLanes kBackwards{1, 0x10, 0x100, 0x1000, 1, 0x10, 0x100, 0x1000};

    const auto halves = std::bit_cast<UnsignedLanes>(Pairs{loadLe<u32>(row)});
    const auto doubled = std::bit_cast<Pairs>(__builtin_shufflevector(halves, halves, 0, 0, 1, 1, 2, 2, 3, 3));
    const UnsignedLanes raised =
        mirrored ? std::bit_cast<UnsignedLanes>(__builtin_shufflevector(doubled, doubled, 1, 1, 0, 0)) * kBackwards
                 : std::bit_cast<UnsignedLanes>(__builtin_shufflevector(doubled, doubled, 0, 0, 1, 1)) * kForwards;
    return std::bit_cast<Lanes>(raised >> 12);
}

}  // namespace gba_video
