#include "common/frame_buffer.h"

#include <cstring>

namespace {

template <size_t PixelBytes, class Table> void lookUpPixels(u8* to, std::span<const u16> colors, const Table& table) {
    for (const u16 color : colors) {
        std::memcpy(to, &table[color], PixelBytes);
        to += PixelBytes;
    }
}

}  // namespace

void storeFramePixels(u8* destination, std::span<const u16> colors) {
    switch (hostColorDepth) {
    case 16: return lookUpPixels<2>(destination, colors, outputColorTable16);
    case 24: return lookUpPixels<3>(destination, colors, outputColorTable32);
    case 32: return lookUpPixels<4>(destination, colors, outputColorTable32);
    }
}
