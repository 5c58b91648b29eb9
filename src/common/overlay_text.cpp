/*
 * Draws each set bit of a glyph as one pixel, either solid red or blended with the frame, and
 * clips pixel by pixel.
 */
#include "common/overlay_text.h"

#include "common/overlay_font.h"

#include <cstring>

namespace {

u32 halfRedOver(u32 pixel, const OutputFormat& format) {
    // Clearing each component's lowest bit keeps it out of its neighbour when the pixel is
    // shifted. In 565, 0xFFFF becomes 0x7BEF, and adding 0x7800 gives 0xF3EF: red is 15 + 15 = 30,
    // so it cannot overflow.
    const u32 lowBits = format.depth > 16 ? 0x010101 : format == kFormat555 ? 0x0421 : 0x0821;
    const u32 halfRed = format.depth == 24 ? 31 << format.redShift >> 1 : 15 << format.redShift;
    return ((pixel & 0xFFFFFF & ~lowBits) >> 1) + halfRed;
}

void plot(const TextSurface& surface, int x, int y, bool transparent) {
    if (x < 0 || x >= surface.width || y < 0 || y >= surface.height)
        return;
    const int pixelBytes = surface.format.depth / 8;
    u8* const place = surface.pixels + y * surface.pitch + x * pixelBytes;
    // A pixel may be only two or three bytes, so the rest must start as zero.
    u32 pixel = 0;
    std::memcpy(&pixel, place, pixelBytes);
    pixel = transparent ? halfRedOver(pixel, surface.format) : 31u << surface.format.redShift;
    std::memcpy(place, &pixel, pixelBytes);
}

}  // namespace

void overlayText(const TextSurface& surface, int x, int y, std::string_view text, bool transparent) {
    // As u8, codes above 127 index the font's upper half instead of turning negative.
    for (const u8 character : text) {
        for (int row = 0; row < kGlyphSize; ++row)
            for (int column = 0; column < kGlyphSize; ++column)
                if (overlayFont[character][row] >> column & 1)
                    plot(surface, x + column, y + row, transparent);
        x += kGlyphSize;
    }
}
