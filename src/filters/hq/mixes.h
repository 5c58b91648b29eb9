// The colours of the HQ and LQ filters' output pixels: weighted mixes of a pixel and the three neighbours at one of its
// corners. A mix is written as a sum, such as 2 * own + above + left, and is divided by the total of its weights.
#pragma once

#include "filters/line_window.h"
#include "filters/mixing.h"

namespace hq {

struct Term {
    u32 weight = 0;
    Offset pixel = kCentre;
};

struct Mix {
    Term first, second = {}, third = {};
};

constexpr Mix operator*(u32 weight, Mix single) {
    return {{weight, single.first.pixel}};
}

constexpr Mix operator+(Mix sum, Mix single) {
    (sum.second.weight ? sum.third : sum.second) = single.first;
    return sum;
}

constexpr Mix own{{1, kCentre}};
constexpr Mix above{{1, kAbove}};
constexpr Mix left{{1, kLeft}};
constexpr Mix diagonal{{1, kAboveLeft}};

// The exact weighted mean, in the display's own 16-bit format or in 32 bits.
template <class P> struct ExactMixer {
    using Pixel = P;

    template <u32 A, u32 B, u32 C> static u32 mix(u32 a, u32 b, u32 c) {
        const ChannelFields fields =
            sizeof(Pixel) == 4 ? kFields32 : ChannelFields{filterInterpRedBlueMask, filterInterpGreenMask};
        return fields.weigh<A + B + C, A, B, C>(a, b, c);
    }
};

// The 565 output of HQ3x and HQ4x makes its commonest mixes by halving, which is quicker. Halving rounds down, so a mix
// of two steps adds one in between.
struct HalvingMixer {
    using Pixel = u16;

    template <u32 A, u32 B, u32 C> static u32 mix(u32 a, u32 b, u32 c) {
        if constexpr (A == 1 && B == 1)
            return half(a, b);
        else if constexpr (A == 3 && B == 1)
            return half(a, raisedHalf(a, b));
        else if constexpr (A == 2 && B == 1)
            return half(a, raisedHalf(b, c));
        else
            return gather((A * spread(a) + B * spread(b) + C * spread(c)) / (A + B + C));
    }

private:
    static constexpr u32 kLowBits = 0x0821;
    static constexpr u32 kSpreadChannels = 0x07E0F81F;

    // With green moved to the upper half of the word, all three channels have room to be multiplied at once.
    static u32 spread(u32 pixel) { return (pixel | pixel << 16) & kSpreadChannels; }
    static u16 gather(u32 word) { return static_cast<u16>((word & kSpreadChannels) | (word & kSpreadChannels) >> 16); }

    static u32 halfSum(u32 a, u32 b) { return ((a & ~kLowBits) + (b & ~kLowBits)) >> 1; }
    static u32 half(u32 a, u32 b) { return a == b ? a : halfSum(a, b); }
    static u32 raisedHalf(u32 a, u32 b) { return a == b ? a : halfSum(a, b) + kLowBits; }
};

}  // namespace hq
