// A picture of 8-bit red, green and blue, and its PNG and BMP forms.
#pragma once

#include "common/path.h"
#include "common/types.h"

struct RgbPicture {
    int width = 0;
    int height = 0;
    Bytes pixels;  // top line first, with no padding

    RgbPicture() = default;
    RgbPicture(int width, int height) : width(width), height(height), pixels(size_t{3} * width * height) {}

    u8* pixel(int x, int y) { return &pixels[3 * (size_t{1} * y * width + x)]; }
    const u8* pixel(int x, int y) const { return &pixels[3 * (size_t{1} * y * width + x)]; }

    bool operator==(const RgbPicture&) const = default;
};

Bytes encodePng(const RgbPicture& picture);  // empty when the library fails
Bytes encodeBmp(const RgbPicture& picture);

// The pixel data of a 24-bit bitmap: bottom line first, blue first, each line padded to four bytes.
Bytes bitmapRows(const RgbPicture& picture);

// A failure is reported, and keeps the old file.
bool writePngFile(const Path& path, const RgbPicture& picture);
bool writeBmpFile(const Path& path, const RgbPicture& picture);
