#include "common/viewer_picture.h"

#include "common/byte_writer.h"
#include "common/files.h"

#include <algorithm>

RgbPicture blockAround(const RgbPicture& picture, int x, int y) {
    constexpr int kBlock = 8;
    RgbPicture block(kBlock, kBlock);
    const int left = x & ~(kBlock - 1), top = y & ~(kBlock - 1);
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

    ByteWriter file;
    file.text("BM");
    file.write<u32>(kHeaderBytes + pixelBytes);
    file.write<u32>(0);
    file.write<u32>(kHeaderBytes);
    file.write<u32>(kInfoBytes);
    file.write<s32>(picture.width);
    file.write<s32>(picture.height);  // positive: the bottom row comes first
    file.write<u16>(1);               // planes
    file.write<u16>(24);              // bits per pixel
    file.write<u32>(0);               // uncompressed
    file.write<u32>(pixelBytesField.value_or(pixelBytes));
    file.zeros(kHeaderBytes - file.size());

    Bytes rows(pixelBytes);
    u8* to = rows.data();
    for (int y = picture.height - 1; y >= 0; --y)
        for (int x = 0; x < picture.width; ++x)
            to = std::reverse_copy(picture.pixel(x, y), picture.pixel(x, y) + 3, to);
    file.bytes(rows);
    return file.take();
}

bool writeViewerBmp(const Path& path, const RgbPicture& picture, std::optional<u32> pixelBytesField) {
    return writeFileOrReport(path, encodeViewerBmp(picture, pixelBytesField));
}

bool writeViewerPng(const Path& path, const RgbPicture& picture) {
    return writePngFile(path, picture);
}
