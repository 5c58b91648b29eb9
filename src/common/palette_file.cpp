/*
 * Encodes a palette of 15-bit colours in one of three layouts and passes the bytes on to be
 * written. All three take their colours from entry, 256 times, so a short palette is filled up and
 * colours past the 256th are ignored.
 */
#include "common/palette_file.h"

#include "common/byte_writer.h"
#include "common/files.h"

namespace {

constexpr int kEntries = 256;

struct Rgb {
    u8 red, green, blue;
};

Rgb entry(std::span<const u16> colors, int index) {
    if (index >= std::ssize(colors))
        return {};
    const u16 color = colors[index];
    // Each component moves to bits 3 to 7 of its byte, so 31 becomes 248. For 0x03E0, pure green,
    // the shift by 2 gives 0xF8, and the masks clear what is left of it in the other two.
    return {u8((color & 31) << 3), u8((color >> 2) & 0xF8), u8((color >> 7) & 0xF8)};
}

Bytes riffPalette(std::span<const u16> colors) {
    constexpr u32 kDataBytes = 4 + 4 * kEntries;
    constexpr u16 kVersion = 0x0300;
    ByteWriter file;
    file.text("RIFF");
    // The size counts what follows it: "PAL ", "data", the data length and 1028 bytes of data make
    // 1040.
    file.write<u32>(12 + kDataBytes);
    // Two four-character codes in one: the form type "PAL ", whose space is part of it, and the
    // chunk name "data".
    file.text("PAL data");
    file.write<u32>(kDataBytes);
    file.write<u16>(kVersion);
    file.write<u16>(kEntries);
    for (int index = 0; index < kEntries; ++index) {
        const Rgb rgb = entry(colors, index);
        for (const u8 byte : {rgb.red, rgb.green, rgb.blue, u8{0}})
            file.write<u8>(byte);
    }
    return file.take();
}

Bytes textPalette(std::span<const u16> colors) {
    ByteWriter file;
    file.text(formatText("JASC-PAL\r\n0100\r\n%d\r\n", kEntries));
    for (int index = 0; index < kEntries; ++index) {
        const Rgb rgb = entry(colors, index);
        file.text(formatText("%d %d %d\r\n", rgb.red, rgb.green, rgb.blue));
    }
    return file.take();
}

Bytes colorTable(std::span<const u16> colors) {
    ByteWriter file;
    for (int index = 0; index < kEntries; ++index) {
        const Rgb rgb = entry(colors, index);
        for (const u8 byte : {rgb.red, rgb.green, rgb.blue})
            file.write<u8>(byte);
    }
    return file.take();
}

}  // namespace

Bytes encodePalette(PaletteFormat format, std::span<const u16> colors) {
    switch (format) {
    case PaletteFormat::Riff: return riffPalette(colors);
    case PaletteFormat::Text: return textPalette(colors);
    case PaletteFormat::Table: return colorTable(colors);
    }
    // Reached only by a value that is no enumerator.
    return {};
}

bool writePaletteFile(const Path& path, PaletteFormat format, std::span<const u16> colors) {
    return writeFileOrReport(path, encodePalette(format, colors));
}
