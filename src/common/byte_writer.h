// The one writer of files and packets: little-endian fields of fixed widths, gathered in memory.
#pragma once

#include "common/little_endian.h"
#include "common/text.h"
#include "common/types.h"

#include <concepts>
#include <string_view>
#include <type_traits>

class ByteWriter {
public:
    size_t size() const { return data_.size(); }
    const Bytes& data() const { return data_; }
    Bytes take() { return std::move(data_); }
    void reserve(size_t size) { data_.reserve(size); }

    // The width is always spelled out: write<u32>(count).
    template <std::integral T> void write(std::type_identity_t<T> value) { storeLe<T>(grow(sizeof(T)), value); }

    // Fills in a field, such as a length, whose value was not known when its place was written.
    template <std::integral T> void overwrite(size_t position, std::type_identity_t<T> value) {
        storeLe<T>(data_.data() + position, value);
    }

    void zeros(size_t count) { grow(count); }

    void bytes(ByteView bytes) {
        if (!bytes.empty())
            std::memcpy(grow(bytes.size()), bytes.data(), bytes.size());
    }

    // The characters alone, with no terminator.
    void text(std::string_view text) { bytes(asBytes(text)); }

    // A field of `size` bytes: the text, cut to fit, then zeros.
    void text(std::string_view text, size_t size) {
        text = text.substr(0, size);
        bytes(asBytes(text));
        zeros(size - text.size());
    }

private:
    // Adds that many zeros and returns where they begin. Kept apart, because GCC 12 cannot follow a vector's growth
    // through inlined code and warns of overflows that cannot happen.
    [[gnu::noinline]] u8* grow(size_t count) {
        data_.resize(data_.size() + count);
        return data_.data() + data_.size() - count;
    }

    Bytes data_;
};
