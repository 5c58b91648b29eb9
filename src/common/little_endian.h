// Little-endian numbers at any address. Both handhelds, every file format and the host agree on the byte order, so
// each of these is one move.
#pragma once

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "Tamberlin runs on little-endian hosts");

template <class T> T loadLe(const void* from) {
    T value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

template <class T> void storeLe(void* to, T value) {
    std::memcpy(to, &value, sizeof value);
}
