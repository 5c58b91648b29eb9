/*
 * Cuts an 8 x 8 block out of a viewer's picture and turns whole pictures into BMP or PNG files.
 * The BMP is built in memory first, header and then pixels, and only the finished bytes go to the
 * file writer; PNG pictures are passed straight on.
 */
#include "common/viewer_picture.h"

#include "common/files.h"
#include "common/little_endian.h"

#include <algorithm>

RgbPicture blockAround(const RgbPicture& picture, int x, int y) {
    constexpr int kBlock = 8;
    RgbPicture block(kBlock, kBlock);
    // Clearing the low three bits rounds down to a multiple of 8: x = 13 gives left = 8.
    const int left = x & ~(kBlock - 1), top = y & ~(kBlock - 1);
    // Where the block reaches past the right or bottom edge, its pixels stay as the constructor
    // left them.
    for (int row = 0; row < kBlock; ++row)
        for (int column = 0; column < kBlock; ++column)
            if (left + column < picture.width && top + row < picture.height)
                std::copy_n(picture.pixel(left + column, top + row), 3, block.pixel(column, row));
    return block;
}

Bytes encodeViewerBmp(const RgbPicture& picture, std::optional<u32> pixelBytesField) {
    constexpr u32 kHeaderBytes = 56;
    constexpr u32 kInfoBytes = 40;
    const u32 pixelBytes = 3u * picture.width * picture.height;

    Bytes file(kHeaderBytes + pixelBytes);
    file[0] = 'B';
    file[1] = 'M';
    storeLe<u32>(&file[2], kHeaderBytes + pixelBytes);
    storeLe<u32>(&file[10], kHeaderBytes);
    storeLe<u32>(&file[14], kInfoBytes);
    storeLe<s32>(&file[18], picture.width);
    storeLe<s32>(&file[22], picture.height);  // positive: the bottom row comes first
    storeLe<u16>(&file[26], 1);               // planes
    storeLe<u16>(&file[28], 24);              // bits per pixel; no compression, resolution or palette follow
    // Only this field takes the caller's count; the buffer and the file length above still follow
    // the real size.
    storeLe<u32>(&file[34], pixelBytesField.value_or(pixelBytes));

    u8* to = &file[kHeaderBytes];
    for (int y = picture.height - 1; y >= 0; --y)
        for (int x = 0; x < picture.width; ++x)
            to = std::reverse_copy(picture.pixel(x, y), picture.pixel(x, y) + 3, to);
    return file;
}

bool writeViewerBmp(const Path& path, const RgbPicture& picture, std::optional<u32> pixelBytesField) {
    return writeFileOrReport(path, encodeViewerBmp(picture, pixelBytesField));
}

bool writeViewerPng(const Path& path, const RgbPicture& picture) {
    return writePngFile(path, picture);
}
