/*
 * Encodes a picture completely in memory, as PNG through libpng or as BMP by hand, before any file
 * is written. The encoders rely on the pixels holding 3 * width * height bytes.
 */
#include "common/picture_file.h"

#include "common/byte_writer.h"
#include "common/files.h"
#include "common/host.h"

#include <algorithm>
#include <png.h>

Bytes encodePng(const RgbPicture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB;

    // This is an upper bound for the buffer. The write call replaces it with the real length, to
    // which the buffer is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Bytes file(size);
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, picture.pixels.data(), 0, nullptr))
        return {};
    file.resize(size);
    return file;
}

Bytes bitmapRows(const RgbPicture& picture) {
    // Rounds up to a multiple of four: a width of 5 needs 15 bytes and gets 16.
    const size_t pitch = (3 * picture.width + 3) & ~3;
    Bytes rows(pitch * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        u8* to = &rows[pitch * (picture.height - 1 - y)];
        // Reversing the three bytes turns red, green, blue into blue, green, red, and the result
        // points at the next pixel's place.
        for (int x = 0; x < picture.width; ++x)
            to = std::reverse_copy(picture.pixel(x, y), picture.pixel(x, y) + 3, to);
    }
    return rows;
}

Bytes encodeBmp(const RgbPicture& picture) {
    constexpr u32 kInfoBytes = 40;
    constexpr u32 kHeaderBytes = 14 + kInfoBytes;
    const Bytes rows = bitmapRows(picture);

    ByteWriter file;
    file.text("BM");
    file.write<u32>(kHeaderBytes + rows.size());
    file.write<u32>(0);
    file.write<u32>(kHeaderBytes);

    file.write<u32>(kInfoBytes);
    file.write<s32>(picture.width);
    // A positive height means bottom line first, which is how bitmapRows lays them out.
    file.write<s32>(picture.height);
    file.write<u16>(1);   // planes
    file.write<u16>(24);  // bits per pixel
    file.write<u32>(0);   // uncompressed
    file.write<u32>(rows.size());
    file.zeros(16);  // no resolution, no palette

    file.bytes(rows);
    return file.take();
}

bool writePngFile(const Path& path, const RgbPicture& picture) {
    const Bytes file = encodePng(picture);
    // Empty means that the encoder failed; writeFileOrReport is not reached then, so the error is
    // shown here.
    if (!file.empty())
        return writeFileOrReport(path, file);
    hostErrorBox(Message::ErrorCreatingFile, path);
    return false;
}

bool writeBmpFile(const Path& path, const RgbPicture& picture) {
    return writeFileOrReport(path, encodeBmp(picture));
}
