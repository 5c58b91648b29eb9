// The one reader of files and packets. It never passes the end: a read that does not fit gives zeros and fails the
// reader for good, so a parser reads all its fields and asks `ok` once, before it changes anything.
#pragma once

#include "common/little_endian.h"
#include "common/text.h"
#include "common/types.h"

#include <algorithm>
#include <concepts>
#include <string>

class ByteReader {
public:
    explicit ByteReader(ByteView data) : data_(data) {}

    bool ok() const { return ok_; }
    size_t position() const { return position_; }
    size_t remaining() const { return data_.size() - position_; }
    bool atEnd() const { return remaining() == 0; }

    // For a parser that finds a field it cannot accept.
    void fail() {
        ok_ = false;
        position_ = data_.size();
    }

    // The next `count` bytes, or nothing when fewer are left.
    ByteView bytes(size_t count) {
        if (count > remaining()) {
            fail();
            return {};
        }
        position_ += count;
        return data_.subspan(position_ - count, count);
    }

    template <std::integral T> T read() {
        const ByteView field = bytes(sizeof(T));
        return field.empty() ? T{} : loadLe<T>(field.data());
    }

    // Leaves `destination` alone when the bytes are not all there.
    void readInto(std::span<u8> destination) { std::ranges::copy(bytes(destination.size()), destination.begin()); }

    // A field of `size` bytes whose text ends at its first zero, if it has one.
    std::string text(size_t size) { return boundedText(bytes(size)); }

    void skip(size_t count) { bytes(count); }

    void seek(size_t position) {
        if (ok_ && position <= data_.size())
            position_ = position;
        else
            fail();
    }

private:
    ByteView data_;
    size_t position_ = 0;
    bool ok_ = true;
};
