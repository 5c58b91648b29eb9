// Fetches what one sprite puts on the current line, for as long as the line's cycles last.
#pragma once

#include "gba/video/sprite.h"

namespace gba_video {

constexpr int kWidestSpriteField = 128;
using TexelBuffer = std::array<u8, kWidestSpriteField>;

// Colour numbers for the pixels from `x` on, all of them on the screen. 0 is transparent.
struct TexelRun {
    int x = 0;
    ByteView texels;
};

// The sprite must cross the line. Its cost is taken from `cycles`, and the run points into `buffer`.
TexelRun fetchSpriteTexels(const Sprite& sprite, int mosaicHeight, int& cycles, TexelBuffer& buffer);

}  // namespace gba_video
