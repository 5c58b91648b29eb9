// The pictures of the graphics viewers: what a machine's memories show, drawn without a window, and the files they go
// to. A viewer's texts are named by the numbers of the controls that show them.
#pragma once

#include "common/picture_file.h"

#include <optional>
#include <string>
#include <vector>

// The consoles' colours have five bits to a component, red lowest; each becomes the top bits of a byte.
inline void putConsoleColor(u8* pixel, u16 color) {
    pixel[0] = (color & 31) << 3;
    pixel[1] = (color >> 5 & 31) << 3;
    pixel[2] = (color >> 10 & 31) << 3;
}

// The way back drops the low bits, which a picture drawn by `putConsoleColor` never has.
inline u16 consoleColorOf(const u8* pixel) {
    return pixel[0] >> 3 | (pixel[1] >> 3) << 5 | (pixel[2] >> 3) << 10;
}

struct ViewerText {
    int number;
    std::string text;

    bool operator==(const ViewerText&) const = default;
};

using ViewerTexts = std::vector<ViewerText>;

// The 8 x 8 block whose corner is the multiple of 8 at or before the point.
RgbPicture blockAround(const RgbPicture& picture, int x, int y);

// A 24-bit bitmap with a header two bytes longer than usual, which its data offset accounts for, and unpadded rows.
// The printer's pictures give another count of pixel bytes in the header.
Bytes encodeViewerBmp(const RgbPicture& picture, std::optional<u32> pixelBytesField = std::nullopt);

// Both report a failure, which keeps the old file.
bool writeViewerBmp(const Path& path, const RgbPicture& picture, std::optional<u32> pixelBytesField = std::nullopt);
bool writeViewerPng(const Path& path, const RgbPicture& picture);
