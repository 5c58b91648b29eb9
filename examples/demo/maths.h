// Whole-number arithmetic for painting and for motion.
#pragma once

#include "hardware.h"

enum { kOne = 1 << 12, kFullTurn = 1 << 12 };

static inline int absolute(int value) {
    return value < 0 ? -value : value;
}

static inline int clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

// From -kOne to kOne: a parabola, bent to within a thousandth of the real curve.
static inline int sine(u32 angle) {
    const int along = angle % (kFullTurn / 2);
    const int parabola = along * (kFullTurn / 2 - along) >> 8;
    const int height = parabola * (3174 + (922 * parabola >> 12)) >> 12;
    return angle & (kFullTurn / 2) ? -height : height;
}

static inline int cosine(u32 angle) {
    return sine(angle + kFullTurn / 4);
}

static inline int wave(u32 angle, int amplitude) {
    return (sine(angle) * amplitude + kOne / 2) >> 12;
}

// A number from 0 to 255 that looks random and depends only on `seed`.
static inline int scatter(u32 seed) {
    seed = (seed + 1) * 0x9E3779B1;
    return (seed ^ seed >> 15) * 0x9E3779B1 >> 24;
}

// A threshold from 0 to 3, for mixing two neighbouring shades in a pattern.
static inline int dither(int x, int y) {
    return ((x ^ y) & 1) << 1 | (y & 1);
}
