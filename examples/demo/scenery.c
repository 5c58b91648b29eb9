/*
 * Computes three backgrounds texel by texel and writes their tiles, maps, palettes and control
 * registers. The mountains and the shore are strips 256 texels wide, painted through paint() from
 * per-column tables that must be filled beforehand. The mountains' tiles are mapped a second time,
 * upside down and in darker colours, as their reflection. The rays are a 256-colour texture that
 * stores its texels itself, computing one quarter and mirroring it into the other three.
 */
#include "scenery.h"

#include "display.h"
#include "maths.h"
#include "paint.h"

// Video memory: the first tile block serves both strips, after a tile that stays clear, and the second the rays.
enum { kStripWidth = 256, kStripColumns = kStripWidth / 8, kMountainsHeight = 48, kShoreHeight = 64 };
// The mountains take tiles 1 to 192 and the shore 193 to 448, which stays below the 512 that fit
// in a block.
enum { kMountainTiles = 1, kShoreTiles = kMountainTiles + kStripColumns * kMountainsHeight / 8 };
enum { kRaysTileBlock = 1, kTileBlockBytes = 0x4000 };
enum { kShoreMap = 28, kMountainMap, kRaysMap, kMapBytes = 0x800 };
// The shore's bank has to be 0, because paintShore puts no bank into its map entries.
enum { kShoreBank, kMountainBank, kReflectionBank, kRaysBank };
enum { kUpsideDown = 1 << 11 };

static void mapTileRow(int map, int row, int firstEntry) {
    for (int column = 0; column < kStripColumns; ++column)
        VRAM[map * kMapBytes / 2 + row * kStripColumns + column] = firstEntry + column;
}

// Mountains: three ranges, each paler than the one before it and fading into the mist at its foot.

enum { kRanges = 3, kShadesPerRange = 5 };

static const struct { u8 top, density; } kMists[kRanges] = {{12, 6}, {22, 4}, {38, 3}};

static u8 ridges[kRanges][kStripWidth];  // heights above the lake

// A zigzag from 0 to 128 * height. A whole number of peaks in 256 columns makes the strip's right
// edge meet its left one. The farthest range reaches at most 14 + 11 + 13 + 6 + 3 = 47, within the
// strip's 48 rows.
static int peaks(int x, int count, int phase, int height) {
    return height * absolute(((x * count + phase) & 255) - 128);
}

static void raiseRidges(void) {
    for (int x = 0; x < kStripWidth; ++x) {
        const int crags = peaks(x, 17, 40, 2) + peaks(x, 29, 0, 1);
        ridges[0][x] = 2 + (peaks(x, 2, 90, 7) + peaks(x, 5, 0, 3)) / 128 + scatter(x) % 3;
        ridges[1][x] = 8 + (peaks(x, 3, 200, 11) + peaks(x, 7, 60, 5) + crags) / 128;
        ridges[2][x] = 14 + (peaks(x, 1, 200, 11) + peaks(x, 4, 20, 13) + peaks(x, 9, 130, 6) + crags) / 128;
    }
}

IWRAM_CODE static int mountains(int x, int y) {
    enum { kGlint = 9 };
    const int height = kMountainsHeight - y;
    if (height == 1 && scatter(x / 8) > 64)
        return kGlint;  // of the water's far edge
    // The nearest range comes first, so it hides those behind it.
    for (int range = 0; range < kRanges; ++range) {
        if (height > ridges[range][x])
            continue;
        // In the nearest range, height 1 gives 11 * 6 / 4 = 16 and so shade 4, the mistiest. Above
        // the mist's top the value turns negative and the clamp makes it 0.
        const int mist = ((kMists[range].top - height) * kMists[range].density / 4 + dither(x, y)) >> 2;
        return 1 + range * kShadesPerRange + clamp(mist, 0, kShadesPerRange - 1);
    }
    return kClear;
}

void paintMountains(void) {
    static const u16 kColors[16] = {
        kClear,          RGB(6, 4, 12),   RGB(7, 5, 13),   RGB(8, 5, 14),   RGB(9, 6, 15),   RGB(11, 7, 16),
        RGB(12, 6, 16),  RGB(13, 7, 16),  RGB(15, 8, 17),  RGB(17, 9, 17),  RGB(19, 10, 17), RGB(18, 9, 18),
        RGB(20, 10, 18), RGB(22, 11, 18), RGB(24, 13, 18), RGB(26, 14, 18),
    };
    u16 reflected[16];
    // Takes about a quarter off red and green and an eighth off blue, all in one packed number.
    // The masks drop bits that the shift moves into a neighbouring colour: RGB(26, 14, 18) becomes
    // RGB(20, 11, 16).
    for (int i = 0; i < 16; ++i)
        reflected[i] = kColors[i] - (kColors[i] >> 2 & RGB(7, 7, 0)) - (kColors[i] >> 3 & RGB(0, 0, 3));
    setPalette(kMountainBank, kColors);
    setPalette(kReflectionBank, reflected);

    raiseRidges();
    paint(kMountainTiles * kTileBytes, kStripWidth, kMountainsHeight, mountains);
    for (int row = 0; row < kMountainsHeight / 8; ++row) {
        const int tiles = kMountainTiles + row * kStripColumns;
        // The horizon lies between map rows 13 and 14. The lowest row of tiles goes to both of
        // them, the highest to 8 and 19.
        const int rowsFromHorizon = kMountainsHeight / 8 - row;
        mapTileRow(kMountainMap, kHorizon / 8 - rowsFromHorizon, tiles | kMountainBank << 12);
        mapTileRow(kMountainMap, kHorizon / 8 + rowsFromHorizon - 1, tiles | kReflectionBank << 12 | kUpsideDown);
    }
    BGCNT(1) = kDepthMountains | kMountainMap << 8;
}

// The shore: a grassy bank with firs, against the light.

enum { kShadow = 1, kNeedles, kRimLight };

typedef struct {
    u8 x;
    u8 top;
} Fir;

static u8 bank[kStripWidth];
static Fir nearestFir[kStripWidth];

static void plantShore(void) {
    static const Fir kFirs[] = {{12, 26}, {32, 4}, {54, 18}, {73, 36}, {176, 42}, {226, 34}, {244, 16}};
    const Fir* fir = kFirs;
    for (int x = 0; x < kStripWidth; ++x) {
        // Moves on once the next fir is strictly nearer: between 12 and 32 that is at x = 23. The
        // firs must be listed from left to right.
        if (fir + 1 < kFirs + sizeof kFirs / sizeof *kFirs && fir[1].x - x < x - fir->x)
            ++fir;
        nearestFir[x] = *fir;
        bank[x] = kShoreHeight - 7 - wave(x * 16 + 700, 4) - wave(x * 48, 1) - scatter(x) / 100;
    }
}

IWRAM_CODE static int shore(int x, int y) {
    if (y >= bank[x])
        return kShadow;
    const Fir fir = nearestFir[x];
    const int down = y - fir.top;
    if (down < 0)
        return kClear;
    // Each tier widens over four rows and then springs back: 8 to 11 rows below the top the reach
    // is 1, 2, 3 and 3, and at 12 it is 1 again.
    const int reach = (down * 5 + (down & 3) * (down > 8 ? 24 : 12)) >> 5;  // the boughs hang in tiers
    const int right = x - fir.x;
    if (absolute(right) > reach)
        return kClear;
    return right == reach && down < 32 ? kRimLight : right > reach - 3 && right > 0 ? kNeedles : kShadow;
}

void paintShore(void) {
    static const u16 kColors[16] = {kClear, RGB(2, 1, 6), RGB(3, 2, 8), RGB(7, 4, 10)};
    setPalette(kShoreBank, kColors);
    plantShore();
    paint(kShoreTiles * kTileBytes, kStripWidth, kShoreHeight, shore);
    for (int row = 0; row < kShoreHeight / 8; ++row)
        mapTileRow(kShoreMap, (kScreenHeight - kShoreHeight) / 8 + row, kShoreTiles + row * kStripColumns);
    BGCNT(0) = kDepthShore | kShoreMap << 8;
}

// The rays: light that is added to the sky, in twelve beams about a glow.

enum { kRaysRadius = kRaysSize / 2, kRaysColumns = kRaysSize / 8, kBrightest = 15 };

// For a texel right of and below the centre.
IWRAM_CODE static int rayLight(int x, int y) {
    // Distances count in half texels from a centre that lies between texels. They are always odd,
    // so xx + yy is never 0 in the division below.
    const int xx = (2 * x + 1) * (2 * x + 1);
    const int yy = (2 * y + 1) * (2 * y + 1);
    const int nearness = kOne - (xx + yy) / 4;
    if (nearness <= 0)
        return 0;

    // The cosine of twelve times the texel's angle, by doubling and tripling.
    const int cos2 = (xx - yy) * kOne / (xx + yy);
    // The shift by 11 includes the 2 of 2c² - 1, and the one by 10 below includes the 4 of 4c³ -
    // 3c.
    const int cos4 = (cos2 * cos2 >> 11) - kOne;
    const int cos12 = cos4 * ((cos4 * cos4 >> 10) - 3 * kOne) >> 12;

    const int fade = nearness * nearness >> 12;
    const int beam = clamp(kOne / 2 + cos12, 0, kOne) * fade >> 12;
    const int glow = clamp(kOne - (xx + yy) * 2, 0, kOne);
    const int core = xx + yy < 160 ? kBrightest : 0;
    return clamp((3 * beam + 2 * fade + 5 * (glow * glow >> 12) + kOne / 2) / kOne + core, 0, kBrightest);
}

// Video memory takes no single bytes, so texels go in in pairs.
IWRAM_CODE static void storeRayPair(int x, int y, int left, int right) {
    const int offset = (y / 8 * kRaysColumns + x / 8) * 64 + y % 8 * 8 + x % 8;
    // Adds 48 to both texels at once. Light 0 thus becomes a black that adds nothing when blended.
    // The pair must start at an even x.
    VRAM[(kRaysTileBlock * kTileBlockBytes + offset) / 2] = (left | right << 8) + kRaysBank * 0x1010;
}

void paintRays(void) {
    for (int light = 0; light <= kBrightest; ++light)
        PALETTE[kRaysBank * 16 + light] = RGB(light, light * 7 / 8, light * light / 28);

    for (int y = 0; y < kRaysRadius; ++y) {
        for (int x = 0; x < kRaysRadius; x += 2) {
            const int inner = rayLight(x, y);
            const int outer = rayLight(x + 1, y);
            storeRayPair(kRaysRadius + x, kRaysRadius + y, inner, outer);
            storeRayPair(kRaysRadius + x, kRaysRadius - 1 - y, inner, outer);
            // To the left of the centre the pair swaps, since its outer texel now comes first.
            storeRayPair(kRaysRadius - 2 - x, kRaysRadius + y, outer, inner);
            storeRayPair(kRaysRadius - 2 - x, kRaysRadius - 1 - y, outer, inner);
        }
    }
    for (int tile = 0; tile < kRaysColumns * kRaysColumns; tile += 2)
        VRAM[(kRaysMap * kMapBytes + tile) / 2] = tile | (tile + 1) << 8;
    BGCNT(2) = kDepthSky | kRaysTileBlock << 2 | kRaysMap << 8;
}
