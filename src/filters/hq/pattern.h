// The first half of the HQ and LQ filters: comparing each pixel with its neighbours. A whole line is compared at once,
// without a branch, so that the compiler can use vector instructions.
#pragma once

#include "filters/line_window.h"

namespace hq {

// Bits 0 to 7, in reading order, are set for the neighbours that differ from the pixel. Bits 8 to 11 are set for the
// corners where the two neighbours that meet there differ from each other.
using Pattern = u16;
using PatternLine = std::array<Pattern, kWidestPicture>;

constexpr int kNeighbourPatterns = 256;

constexpr Pattern neighbourBit(Offset neighbour) {
    const int place = (neighbour.dy + 1) * 3 + neighbour.dx + 1;
    return 1 << (place < 4 ? place : place - 1);
}

constexpr Pattern kSideBits = neighbourBit(kAbove) | neighbourBit(kLeft) | neighbourBit(kRight) | neighbourBit(kBelow);

constexpr Pattern splitBit(Offset corner) {
    return kNeighbourPatterns << ((corner.dx > 0) + 2 * (corner.dy > 0));
}

// differ(x, a, b) compares the pixels at two offsets from column x.
[[gnu::flatten]] void findPatterns(PatternLine& patterns, int width, auto differ) {
    for (int x = 0; x < width; ++x) {
        const auto side = [&](Offset o) -> Pattern { return differ(x, kCentre, o) ? neighbourBit(o) : 0; };
        const auto corner = [&](Offset o) -> Pattern {
            return side(o) | (differ(x, {o.dx, 0}, {0, o.dy}) ? splitBit(o) : 0);
        };
        patterns[x] = side(kAbove) | side(kLeft) | side(kRight) | side(kBelow) | corner(kAboveLeft) |
                      corner(kAboveRight) | corner(kBelowLeft) | corner(kBelowRight);
    }
}

// LQ: any two colours differ.
template <class Pixel> class ExactTest {
public:
    void compareLine(const FilterJob& job, int y, PatternLine& patterns) {
        pixels_.moveTo(job, y);
        findPatterns(patterns, job.width,
                     [&](int x, Offset a, Offset b) { return pixels_.at(x)[a] != pixels_.at(x)[b]; });
    }

private:
    LineWindow<Pixel> pixels_;
};

// Eight bits to a channel.
struct Rgb {
    int r, g, b;
};

constexpr Rgb unpack565(u16 p) {
    return {p >> 8 & 0xF8, p >> 3 & 0xFC, p << 3 & 0xF8};
}

constexpr Rgb unpack555(u16 p) {
    return {p >> 7 & 0xF8, p >> 2 & 0xF8, p << 3 & 0xF8};
}

constexpr Rgb unpack32(u32 p) {
    return {static_cast<u8>(p >> 16), static_cast<u8>(p >> 8), static_cast<u8>(p)};
}

// HQ: colours differ when the eye would take them for two things, not for two shades of one. It forgives far more in
// brightness than in hue.
template <class Pixel, Rgb Unpack(Pixel)> class PerceptualTest {
public:
    void compareLine(const FilterJob& job, int y, PatternLine& patterns) {
        load(brightness_, job, y, [](Rgb c) { return c.r + c.g + c.b; });
        load(redness_, job, y, [](Rgb c) { return c.r - c.b; });
        load(greenness_, job, y, [](Rgb c) { return 2 * c.g - c.r - c.b; });
        findPatterns(patterns, job.width, [&](int x, Offset a, Offset b) {
            // Negative beyond the limit, so one sign test serves all three measures.
            const auto room = [&](const LineWindow<s16>& plane, s16 limit) {
                const auto step = static_cast<s16>(plane.at(x)[a] - plane.at(x)[b]);
                return static_cast<s16>(limit - std::max(step, static_cast<s16>(-step)));
            };
            return static_cast<s16>(room(brightness_, kBrightnessLimit) | room(redness_, kRednessLimit) |
                                    room(greenness_, kGreennessLimit)) < 0;
        });
    }

private:
    static constexpr s16 kBrightnessLimit = 192;
    static constexpr s16 kRednessLimit = 28;
    static constexpr s16 kGreennessLimit = 48;

    static void load(LineWindow<s16>& plane, const FilterJob& job, int y, auto measure) {
        plane.moveTo<Pixel>(job, y, [=](Pixel pixel) { return static_cast<s16>(measure(Unpack(pixel))); });
    }

    LineWindow<s16> brightness_, redness_, greenness_;
};

}  // namespace hq
