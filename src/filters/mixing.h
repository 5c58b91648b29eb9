// Arithmetic on packed pixels. Masking keeps one channel's carries and remainders out of the next, so a whole pixel is
// averaged in a few instructions. Every result is rounded down, channel by channel.
#pragma once

#include "filters/pixel_format.h"

// A copy of the current masks: the compiler must assume that a store to the picture may change the globals.
struct Averager {
    u32 colorMask = filterColorMask;
    u32 lowMask = filterLowPixelMask;
    u32 quarterColorMask = filterQuarterColorMask;
    u32 quarterLowMask = filterQuarterLowPixelMask;

    template <class Pixel> Pixel halved(Pixel p) const { return static_cast<Pixel>(p & colorMask) >> 1; }
    template <class Pixel> Pixel quartered(Pixel p) const { return static_cast<Pixel>(p & quarterColorMask) >> 2; }

    // One less than the mean where both channels are odd.
    template <class Pixel> Pixel halfSum(Pixel a, Pixel b) const { return halved(a) + halved(b); }

    u32 mean(u32 a, u32 b) const { return halfSum(a, b) + (a & b & lowMask); }

    u32 mean(u32 a, u32 b, u32 c, u32 d) const {
        const u32 remainders =
            (a & quarterLowMask) + (b & quarterLowMask) + (c & quarterLowMask) + (d & quarterLowMask);
        return quartered(a) + quartered(b) + quartered(c) + quartered(d) + (remainders >> 2 & quarterLowMask);
    }
};

// With green taken out, red and blue have room to be multiplied side by side.
struct ChannelFields {
    u32 redBlue;
    u32 green;

    // The sum of the weighted pixels over Total, which is at most 16.
    template <u32 Total, u32... Weights> u32 weigh(auto... pixels) const {
        const auto field = [=](u32 mask) { return ((Weights * (pixels & mask)) + ...) / Total & mask; };
        return field(redBlue) | field(green);
    }
};

constexpr ChannelFields kFields32{0xFF00FF, 0x00FF00};

// A 565 pixel in a 32-bit format. The sixth bit of green lands just below the five that the shift places.
constexpr u32 widen565(u32 pixel, const OutputFormat& format) {
    return pixel >> 11 << format.redShift | (pixel >> 5 & 0x3F) << (format.greenShift - 1) |
           (pixel & 0x1F) << format.blueShift;
}
