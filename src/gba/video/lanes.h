// Eight pixels at a time. The compiler turns arithmetic on these into the vector instructions of whatever processor it
// builds for. A comparison gives all ones in each lane where it holds.
#pragma once

#include "common/little_endian.h"
#include "common/types.h"

#include <array>

namespace gba_video {

constexpr int kLanes = 8;

using Lanes = s16 __attribute__((vector_size(16)));
using UnsignedLanes = u16 __attribute__((vector_size(16)));
using Octets = u8 __attribute__((vector_size(16)));

constexpr Lanes kLaneNumbers{0, 1, 2, 3, 4, 5, 6, 7};

inline Lanes inEveryLane(s16 value) {
    return Lanes{} + value;
}

// What `fetch` gives for each lane's number.
template <class Fetch> [[gnu::always_inline]] inline Lanes gather(Fetch fetch) {
    return Lanes{fetch(0), fetch(1), fetch(2), fetch(3), fetch(4), fetch(5), fetch(6), fetch(7)};
}

// Sixteen-bit values that can be worked on singly or in lanes, from any index.
template <class T, size_t Size> struct alignas(Lanes) LaneArray : std::array<T, Size> {
    static_assert(sizeof(T) == sizeof(s16) && Size % kLanes == 0);

    Lanes lanes(size_t index) const { return loadLe<Lanes>(this->data() + index); }
    void setLanes(size_t index, Lanes values) { storeLe(this->data() + index, values); }

    void fill(T value) {
#pragma GCC unroll 32
        for (size_t index = 0; index < Size; index += kLanes)
            setLanes(index, inEveryLane(value));
    }
};

// Each byte of a number in a lane of its own, the lowest first.
inline Lanes spreadBytes(u64 bytes) {
    using Halves = u64 __attribute__((vector_size(16)));
    const auto low = std::bit_cast<Octets>(Halves{bytes, 0});
    return std::bit_cast<Lanes>(
        __builtin_shufflevector(low, Octets{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

inline Lanes minimum(Lanes a, Lanes b) {
    return a < b ? a : b;
}

inline Lanes maximum(Lanes a, Lanes b) {
    return a > b ? a : b;
}

// By a mask that is already the result of comparisons.
inline Lanes choose(Lanes mask, Lanes ifSet, Lanes ifClear) {
    return ifClear ^ ((ifSet ^ ifClear) & mask);
}

inline bool any(Lanes mask) {
    const auto halves = std::bit_cast<std::array<u64, 2>>(mask);
    return (halves[0] | halves[1]) != 0;
}

}  // namespace gba_video
