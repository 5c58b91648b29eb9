/*
 * Paints a striped balloon and its basket once into a 32 by 64 sprite, then moves that sprite with
 * the pad. balloonInit passes balloon() on as the picture, and envelope() fills the rows that
 * kOutline covers. balloonFrame turns held buttons into a push along two axes, whose position and
 * speed last from frame to frame.
 */
#include "balloon.h"

#include "maths.h"
#include "sprites.h"

enum { kRight = 1 << 4, kLeft = 1 << 5, kUp = 1 << 6, kDown = 1 << 7 };
enum { kWidth = 32, kHeight = 50 };

// Each cloth has four shades, from the dark side to the sunny one.
enum { kShades = 4, kRedCloth = 1, kCreamCloth = kRedCloth + kShades, kRope = kCreamCloth + kShades };
enum { kWicker = kRope + 1, kWickerRim, kFlame };

// A position and a speed along one axis, in 256ths of a pixel.
typedef struct {
    int position;
    int speed;
} Axis;

static SpriteArt art;
static Axis across = {70 << 8, 0};
static Axis down = {50 << 8, 0};

// Half the envelope's width, row by row.
static const u8 kOutline[] = {4,  7,  9,  11, 12, 13, 14, 14, 15, 15, 16, 16, 16, 16, 16, 16, 16, 16, 15,
                              15, 15, 14, 14, 13, 13, 12, 11, 10, 10, 9,  8,  7,  6,  5,  5,  4,  4};

static int envelope(int x, int y) {
    const int side = (2 * x + 1 - kWidth) * 32 / kOutline[y];  // -64 to 64
    if (absolute(side) >= 64)
        return kClear;
    // The stripes get narrower towards the rim, with bounds at 13, 37, 55 and 64, so the flat
    // envelope looks round.
    const int gore = (absolute(side) > 13) + (absolute(side) > 37) + (absolute(side) > 55);
    // At side 63 with a dither of 3 this gives (63 + 66 + 15) / 36 = 4, so the clamp is needed to
    // stay within the cloth's four shades.
    const int shade = clamp((side + 66 + dither(x, y) * 5) / 36, 0, kShades - 1);
    return (gore % 2 ? kCreamCloth : kRedCloth) + shade;
}

static int balloon(int x, int y) {
    const int below = y - (int)sizeof kOutline;
    const int fromMiddle = absolute(2 * x + 1 - kWidth) / 2;
    if (below < 0)
        return envelope(x, y);
    if (below < 6)
        return fromMiddle == 3 - below / 3 ? kRope : fromMiddle == 0 && below < 3 ? kFlame : kClear;
    if (below == 6)
        return fromMiddle < 4 ? kWickerRim : kClear;
    return below < 11 && fromMiddle < 3 ? (x > kWidth / 2 + 1 ? kWickerRim : kWicker) : kClear;
}

void balloonInit(void) {
    static const u16 kColors[16] = {
        [kRedCloth] = RGB(11, 2, 10),    RGB(18, 3, 10),  RGB(25, 5, 9),   RGB(31, 11, 9),
        [kCreamCloth] = RGB(16, 12, 19), RGB(23, 18, 21), RGB(29, 24, 22), RGB(31, 30, 23),
        [kRope] = RGB(6, 3, 8),          RGB(8, 4, 6),    RGB(18, 10, 6),  RGB(31, 28, 10),
    };
    art = addSpriteArt(kSize32x64, addSpritePalette(kColors), balloon);
}

static void steer(Axis* axis, int push, int limit) {
    enum { kThrust = 24, kDrag = 16 };
    // A held button brings the speed to 345, where (345 + 24) * 15 / 16 truncates to 345 again,
    // about 1.35 pixels a frame. The division rounds towards zero, so a released balloon comes to
    // a full stop in both directions.
    axis->speed = (axis->speed + push * kThrust) * (kDrag - 1) / kDrag;
    axis->position = clamp(axis->position + axis->speed, 0, limit << 8);
}

void balloonFrame(u32 frame) {
    const u16 held = ~P1;
    steer(&across, !!(held & kRight) - !!(held & kLeft), kScreenWidth - kWidth);
    steer(&down, !!(held & kDown) - !!(held & kUp), kScreenHeight - kHeight - 8);
    showSprite(&art, across.position >> 8, (down.position >> 8) + wave(frame * 20, 2), kDepthMountains);
}
