// The built-in font: code page 437 in 8 x 8 cells.
#pragma once

#include "common/types.h"

#include <array>

constexpr int kGlyphSize = 8;

// One byte for each row, top first; bit 0 is the leftmost pixel.
using Glyph = std::array<u8, kGlyphSize>;

extern const std::array<Glyph, 256> overlayFont;
