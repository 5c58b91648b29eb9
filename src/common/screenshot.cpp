/*
 * Converts the frame buffer from the current depth and shifts to 8-bit components, then hands the
 * picture to the PNG or BMP writer.
 */
#include "common/screenshot.h"

#include "common/frame_buffer.h"

#include <cstring>

RgbPicture captureFrame(int width, int height) {
    const int pixelBytes = hostColorDepth / 8;
    // A packed pixel is three whole bytes; in the other formats only five bits of each component count.
    const u32 componentMask = hostColorDepth == 24 ? 0xFF : 0xF8;

    RgbPicture picture(width, height);
    u8* to = picture.pixels.data();
    for (int y = 0; y < height; ++y) {
        const u8* from = frameLine(width, y);
        for (int x = 0; x < width; ++x, from += pixelBytes) {
            u32 pixel = 0;
            std::memcpy(&pixel, from, pixelBytes);
            // Shifting left first brings a component to bits 3 to 7 even when its shift is 0, and
            // 64 bits keep the top from being lost. Red of 0xFFFF in 565: 0x7FFF8 >> 11 = 0xFF,
            // masked to 0xF8.
            for (const int shift : {hostRedShift, hostGreenShift, hostBlueShift})
                *to++ = (u64{pixel} << 3 >> shift) & componentMask;
        }
    }
    return picture;
}

bool writePngScreenshot(const Path& path, int width, int height) {
    return writePngFile(path, captureFrame(width, height));
}

bool writeBmpScreenshot(const Path& path, int width, int height) {
    return writeBmpFile(path, captureFrame(width, height));
}
