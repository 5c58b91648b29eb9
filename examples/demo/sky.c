/*
 * Paints the sun, a cloud, three star pictures and four bird pictures once, then places them anew
 * in each frame. All share one palette. Positions and wing beats follow from the frame number
 * alone, so nothing is remembered between frames. skyFrame shows the nearer things first, because
 * that order decides which sprite is in front.
 */
#include "sky.h"

#include "maths.h"
#include "sprites.h"

enum { kSunCore = 1, kSunRim, kCloudTop, kCloudBody, kCloudGlow, kCloudEdge, kFeathers, kFaintStar, kBrightStar };
enum { kStarCount = 22, kStarPhases = 3, kWingPhases = 4 };

static SpriteArt sunArt, cloudArt, starArt[kStarPhases], birdArt[kWingPhases];
static int phase;  // of the picture being painted

static int sun(int x, int y) {
    const int distance = (2 * x - 31) * (2 * x - 31) + (2 * y - 31) * (2 * y - 31);
    return distance < 26 * 26 ? kSunCore : distance < 29 * 29 ? kSunRim : kClear;
}

// A few domes on a flat base, lit from beneath.
static int cloud(int x, int y) {
    enum { kBase = 14 };
    static const struct {
        u8 x, halfWidth, height;
    } kDomes[] = {{14, 14, 3}, {24, 9, 7}, {35, 10, 10}, {46, 8, 6}, {51, 12, 3}};

    const int up = kBase - y;
    if (up < 0)
        return y == kBase + 2 && x > 26 && x < 56 ? kCloudGlow : kClear;
    for (u32 i = 0; i < sizeof kDomes / sizeof *kDomes; ++i) {
        // The test for an ellipse, multiplied out to avoid fractions. Above the middle of the
        // second dome, up = 6 gives 54 against a radius of 63 and is inside, while up = 7 gives 63
        // and is outside.
        const int across = (x - kDomes[i].x) * kDomes[i].height;
        const int along = up * kDomes[i].halfWidth;
        const int radius = kDomes[i].halfWidth * kDomes[i].height;
        if (across * across + along * along < radius * radius)
            return clamp(kCloudEdge - (2 * up + dither(x, y)) / 4, kCloudTop, kCloudEdge);
    }
    return kClear;
}

static int star(int x, int y) {
    const int distance = absolute(x - 1) + absolute(y - 1);
    if (distance == 0)
        return phase == 0 ? kFaintStar : kBrightStar;
    return distance == 1 && phase == 2 ? kFaintStar : kClear;
}

static int bird(int x, int y) {
    static const u8 kWings[kWingPhases][4] = {{3, 2, 1, 0}, {3, 2, 2, 2}, {2, 2, 3, 4}, {3, 2, 2, 3}};
    // The check on x must come first, as x = 7 would read past the four entries of a row.
    return x < 7 && y == kWings[phase][absolute(x - 3)] ? kFeathers : kClear;
}

void skyInit(void) {
    static const u16 kColors[16] = {
        [kSunCore] = RGB(31, 31, 25),   [kSunRim] = RGB(31, 27, 19),    [kCloudTop] = RGB(19, 10, 19),
        [kCloudBody] = RGB(23, 12, 19), [kCloudGlow] = RGB(28, 15, 18), [kCloudEdge] = RGB(31, 21, 18),
        [kFeathers] = RGB(7, 3, 11),    [kFaintStar] = RGB(15, 14, 23), [kBrightStar] = RGB(29, 28, 31),
    };
    const int bank = addSpritePalette(kColors);
    sunArt = addSpriteArt(kSize32x32, bank, sun);
    cloudArt = addSpriteArt(kSize64x32, bank, cloud);
    // The picture functions take no phase of their own, so the global one must be set before each
    // is painted.
    for (phase = 0; phase < kStarPhases; ++phase)
        starArt[phase] = addSpriteArt(kSize8x8, bank, star);
    for (phase = 0; phase < kWingPhases; ++phase)
        birdArt[phase] = addSpriteArt(kSize8x8, bank, bird);
}

// Where something is that crosses the screen from right to left, again and again.
static int drift(int start, u32 travelled) {
    enum { kMargin = 64, kLoop = kScreenWidth + 2 * kMargin };
    // Runs from 304 down to -63 and then starts over. A cloud 64 pixels wide is out of sight at
    // the jump's far end, and with nothing travelled the result is `start`, which must not exceed
    // 304.
    return kScreenWidth + kMargin - (kScreenWidth + kMargin - start + travelled) % kLoop;
}

static void showBirds(u32 frame) {
    static const u8 kFlock[][2] = {{0, 6}, {9, 1}, {12, 10}, {22, 4}, {27, 13}};
    for (u32 i = 0; i < sizeof kFlock / sizeof *kFlock; ++i)
        showSprite(&birdArt[(frame / 8 + i) % kWingPhases], drift(200 + kFlock[i][0], frame / 3),
                   56 + kFlock[i][1] + wave(frame * 16 + i * 900, 2), kDepthMountains);
}

static void showStars(u32 frame) {
    static const u8 kTwinkle[8] = {0, 0, 0, 1, 1, 2, 1, 0};
    for (int i = 0; i < kStarCount; ++i) {
        // The same seeds give each star the same place in every frame.
        const int x = i * kScreenWidth / kStarCount + scatter(i) % 8;
        const int y = scatter(i + kStarCount) * 36 / 256;
        showSprite(&starArt[kTwinkle[(frame + scatter(x)) / 16 % 8]], x, y, kDepthSky);
    }
}

void skyFrame(u32 frame) {
    showBirds(frame);
    showSprite(&cloudArt, drift(200, frame / 10), 36, kDepthSky);
    showSprite(&cloudArt, drift(94, frame / 14), 46, kDepthSky);
    showSprite(&cloudArt, drift(4, frame / 12), 40, kDepthSky);
    // Centres the sprite on the point about which the rays turn.
    showSprite(&sunArt, kSunX - 16, kSunY - 16, kDepthSky);
    showStars(frame);
}
