// The encodings that DWARF adds to plain little-endian fields.
#pragma once

#include "common/byte_reader.h"

namespace dwarf {

class Reader : public ByteReader {
public:
    explicit Reader(ByteView data) : ByteReader(data), data_(data) {}

    // LEB128: seven bits to a byte, lowest first. Bits beyond 32 are dropped.
    u32 unsignedNumber() { return number(false); }
    s32 signedNumber() { return number(true); }

    std::string_view terminatedText() {
        const size_t length = asText(data_.subspan(position())).find('\0');
        const std::string_view text = asText(bytes(length));
        skip(1);
        return text;
    }

    // Units, line programs, range sets and frame entries all begin with the length of what follows.
    Reader record() { return Reader(bytes(read<u32>())); }

private:
    u32 number(bool isSigned) {
        constexpr u8 kMore = 0x80;
        constexpr u8 kSign = 0x40;
        u32 value = 0;
        u32 weight = 1;
        u8 byte = 0;
        do {
            byte = read<u8>();
            value += (byte & ~kMore) * weight;
            weight <<= 7;
        } while (byte & kMore);
        return isSigned && (byte & kSign) ? value - weight : value;
    }

    ByteView data_;
};

// A section in which every unit finds a table by its offset. Sound tables do not overlap, so all of them together are
// no longer than the section. Holding a damaged file to twice that keeps its loading time in proportion to its size.
class TableSection {
public:
    explicit TableSection(ByteView content) : content_(content), allowance_(2 * content.size()) {}

    template <class Parse> auto read(u32 offset, Parse parse) {
        const ByteView rest = content_.subspan(std::min<size_t>(offset, content_.size()));
        Reader reader(rest.first(std::min(rest.size(), allowance_)));
        auto table = parse(reader);
        allowance_ -= reader.position();
        return table;
    }

private:
    ByteView content_;
    size_t allowance_;
};

}  // namespace dwarf
