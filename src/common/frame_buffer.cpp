/*
 * Turns console colours into display pixels by table lookup, and back by shifts, at the depth in
 * `hostColorDepth`; storing does nothing at depths other than 16, 24 and 32.
 */
#include "common/frame_buffer.h"

#include <cstring>

namespace {

template <size_t PixelBytes, class Table> void lookUpPixels(u8* to, std::span<const u16> colors, const Table& table) {
    const size_t count = colors.size();
#pragma GCC unroll 8
    for (size_t i = 0; i < count; ++i)
        std::memcpy(to + i * PixelBytes, &table[colors[i]], PixelBytes);
}

}  // namespace

void storeFramePixels(u8* destination, std::span<const u16> colors) {
    switch (hostColorDepth) {
    case 16: return lookUpPixels<2>(destination, colors, outputColorTable16);
    // The low three bytes of a 32-bit entry.
    case 24: return lookUpPixels<3>(destination, colors, outputColorTable32);
    case 32: return lookUpPixels<4>(destination, colors, outputColorTable32);
    }
}

void loadFramePixels(const u8* source, std::span<u16> colors) {
    const int pixelBytes = hostColorDepth / 8;
    for (u16& color : colors) {
        // Cleared each time, because a 16- or 24-bit pixel fills only the low bytes.
        u32 pixel = 0;
        std::memcpy(&pixel, source, pixelBytes);
        source += pixelBytes;
        color = (pixel >> hostRedShift & 0x1F) | (pixel >> hostGreenShift & 0x1F) << 5 |
                (pixel >> hostBlueShift & 0x1F) << 10;
    }
}
