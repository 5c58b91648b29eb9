// A line of a PCX file is one plane after the other. Three or four planes of eight bits are red, green, blue and
// opacity; anything else adds up to an index into a palette.
#include "platform/pcx.h"

#include "common/byte_reader.h"

#include <functional>
#include <utility>

namespace {

constexpr u8 kSignature = 0x0A;
constexpr size_t kHeaderBytes = 128;
// Sixteen colours are enough for an index of up to four bits, the widest that uses this palette.
constexpr size_t kSmallPaletteBytes = 16 * 3;
constexpr size_t kLargePaletteBytes = 256 * 3;
constexpr u8 kLargePaletteMark = 0x0C;
constexpr u8 kRunMark = 0xC0;

struct Header {
    bool compressed;
    int planeBits;
    int width;
    int height;
    ByteView palette;
    int planes;
    int planeBytes;

    bool trueColor() const { return planeBits == 8 && (planes == 3 || planes == 4); }
    int indexBits() const { return planeBits * planes; }
};

bool makesSense(const Header& header, int largestSide) {
    const auto fits = [=](int side) { return side > 0 && side <= largestSide; };
    // A sample width that is a power of two never straddles two bytes, which sampleAt relies on.
    // The limits on the index keep it inside the palette: at most 15 for the small one, 255 for
    // the large.
    const bool indexed = std::has_single_bit<unsigned>(header.planeBits) && header.planes > 0 &&
                         (header.indexBits() <= 4 || (header.planeBits == 8 && header.planes == 1));
    // A plane's line must hold the whole width, or sampleAt would read into the next plane. Ten
    // pixels of one bit need two bytes.
    return fits(header.width) && fits(header.height) && (indexed || header.trueColor()) &&
           header.planeBytes * 8 >= header.width * header.planeBits;
}

Header readHeader(ByteReader& in) {
    // Reading goes on after a wrong signature; decodePcx asks the reader once, when the header is
    // done.
    if (in.read<u8>() != kSignature)
        in.fail();
    in.skip(1);  // version

    Header header;
    header.compressed = in.read<u8>() != 0;
    header.planeBits = in.read<u8>();
    const int left = in.read<u16>();
    const int top = in.read<u16>();
    // The edges are inclusive: 0 to 639 is 640 wide. Edges in the wrong order give zero or less,
    // which makesSense refuses.
    header.width = in.read<u16>() - left + 1;
    header.height = in.read<u16>() - top + 1;
    in.skip(4);  // resolution
    header.palette = in.bytes(kSmallPaletteBytes);
    in.skip(1);
    header.planes = in.read<u8>();
    header.planeBytes = in.read<u16>();
    in.seek(kHeaderBytes);
    return header;
}

// A palette of 256 colours ends the file. Without one, and with one bit to a pixel, the picture is grey.
Bytes paletteOf(const Header& header, ByteView file) {
    if (header.indexBits() > 1 && header.indexBits() <= 4)
        return {header.palette.begin(), header.palette.end()};
    // The size must leave room for the header, the mark and the palette, 897 bytes at least,
    // before the mark is looked for 769 bytes from the end.
    if (header.indexBits() == 8 && file.size() > kHeaderBytes + kLargePaletteBytes &&
        file.last(kLargePaletteBytes + 1).front() == kLargePaletteMark)
        return {file.end() - kLargePaletteBytes, file.end()};

    // One bit gives just black and white, entries 0 and 1. Otherwise there are 256 greys, each its
    // own index; true colour gets them too, but storePixel does not use them there.
    const int step = header.indexBits() == 1 ? 0xFF : 1;
    Bytes greys;
    for (int level = 0; level <= 0xFF; level += step)
        greys.insert(greys.end(), 3, level);
    return greys;
}

// Some programs let a run go on into the next line, so what is left of it is kept.
class Unpacker {
public:
    Unpacker(ByteReader& in, bool compressed) : in_(in), compressed_(compressed) {}

    u8 operator()() {
        // A run may have length zero, 0xC0 and a value, and then the next code has to be read
        // before there is a byte to give.
        while (left_ == 0) {
            value_ = in_.read<u8>();
            left_ = 1;
            // The exchange puts the byte to repeat in value_ and hands back the old one, the
            // count: 0xC5 0x20 gives 0x20 five times. A plain byte of 0xC0 or more therefore has
            // to be written as a run of one.
            if (compressed_ && value_ >= kRunMark)
                left_ = std::exchange(value_, in_.read<u8>()) - kRunMark;
        }
        --left_;
        return value_;
    }

private:
    ByteReader& in_;
    bool compressed_;
    u8 value_ = 0;
    int left_ = 0;
};

u8 sampleAt(const Header& header, ByteView line, int plane, int x) {
    const int bit = x * header.planeBits;
    const u8 byte = line[plane * header.planeBytes + bit / 8];
    // The leftmost pixel is in the highest bits. With four bits to a sample, x = 0 shifts by 4 and
    // x = 1 by 0.
    return byte >> (8 - header.planeBits - bit % 8) & ((1 << header.planeBits) - 1);
}

void storePixel(const Header& header, ByteView palette, ByteView line, int x, u8* rgb) {
    if (header.trueColor()) {
        // The fourth plane, if there is one, is left out, as the picture holds no opacity.
        for (int plane = 0; plane < 3; ++plane)
            rgb[plane] = sampleAt(header, line, plane, x);
        return;
    }
    size_t index = 0;
    // The first plane gives the lowest bits: one-bit planes holding 1, 0, 1, 0 make index 5, whose
    // colour starts at palette byte 15.
    for (int plane = 0; plane < header.planes; ++plane)
        index |= sampleAt(header, line, plane, x) << (plane * header.planeBits);
    std::ranges::copy(palette.subspan(3 * index, 3), rgb);
}

}  // namespace

std::optional<RgbPicture> decodePcx(ByteView file, int largestSide) {
    ByteReader in(file);
    const Header header = readHeader(in);
    if (!in.ok() || !makesSense(header, largestSide))
        return std::nullopt;

    const Bytes palette = paletteOf(header, file);
    Unpacker unpacker(in, header.compressed);
    RgbPicture picture(header.width, header.height);
    Bytes line(header.planes * header.planeBytes);
    for (int y = 0; y < header.height; ++y) {
        // Passed by reference, since generate would otherwise work on a copy, and the rest of a
        // run that crosses the line's end would be lost.
        std::ranges::generate(line, std::ref(unpacker));
        if (!in.ok())
            return std::nullopt;
        for (int x = 0; x < header.width; ++x)
            storePixel(header, palette, line, x, picture.pixel(x, y));
    }
    return picture;
}
