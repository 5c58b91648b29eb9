// Two DMA channels rewrite registers in every horizontal blank. One changes the backdrop, which makes the sky's
// gradient; the other moves the backgrounds, which mirrors the rays in the lake and ripples the water.

#include "landscape.h"

#include "display.h"
#include "maths.h"
#include "scenery.h"

enum { kPlacementDma = 0, kBackdropDma = 3 };
enum { kDmaReloadsDestination = 3 << 21, kDmaRepeats = 1 << 25, kDmaWords = 1 << 26, kDmaInHBlank = 2 << 28 };
#define DMA_ENABLE 0x80000000

enum { kBlendBg2 = 1 << 2, kAlphaBlend = 1 << 6, kOverBackdrop = 1 << 13, kAddBoth = 16 << 8 | 16 };

// The registers from BG0HOFS to BG2Y.
typedef struct {
    struct {
        u16 x, y;
    } scroll[4];
    s16 pa, pb, pc, pd;
    s32 x, y;
} Placement;

// The blank after the last line takes one more entry.
static Placement placements[kScreenHeight + 1];
static u16 backdrops[kScreenHeight + 1];

typedef struct {
    u8 line, red, green, blue;
} Tint;

static int mix(int from, int to, int part, int whole, int line) {
    return clamp((from + (to - from) * part / whole + (line & 1) * 4) / 8, 0, 31);
}

static void mixBackdrops(void) {
    static const Tint kTints[] = {
        {0, 16, 16, 64},          {28, 56, 36, 108},         {54, 140, 60, 132},  {76, 224, 104, 112},
        {kHorizon, 255, 184, 96}, {kHorizon, 224, 152, 104}, {136, 176, 84, 112}, {kScreenHeight, 72, 44, 108},
    };
    const Tint* tint = kTints;
    for (int line = 0; line < kScreenHeight; ++line) {
        while (line >= tint[1].line)
            ++tint;
        const int part = line - tint->line;
        const int whole = tint[1].line - tint->line;
        backdrops[line] =
            RGB(mix(tint->red, tint[1].red, part, whole, line), mix(tint->green, tint[1].green, part, whole, line),
                mix(tint->blue, tint[1].blue, part, whole, line));
    }
}

void landscapeInit(void) {
    paintShore();
    paintMountains();
    paintRays();
    mixBackdrops();
    BLDMOD = kBlendBg2 | kAlphaBlend | kOverBackdrop;
    COLEV = kAddBoth;
}

// Ripples are wider and further apart near the shore.
static int ripple(int linesBelowHorizon, u32 frame) {
    const int distance = linesBelowHorizon * (1500 - 10 * linesBelowHorizon);
    return wave(distance - frame * 40, 1 + linesBelowHorizon / 12);
}

static void placeLines(u32 frame) {
    enum { kRaysScale = 120, kRaysCentre = kRaysSize / 2 << 8 };  // in 256ths of a texel
    const int across = cosine(frame * 2) * kRaysScale >> 12;
    const int down = sine(frame * 2) * kRaysScale >> 12;

    for (int line = 0; line < kScreenHeight; ++line) {
        const int depth = line - kHorizon;
        const int shift = depth < 0 ? 0 : ripple(depth, frame);
        const int fromSunX = shift - kSunX;
        const int fromSunY = (depth < 0 ? line : kHorizon - depth * 5 / 4) - kSunY;

        Placement* placement = &placements[line];
        placement->scroll[0].x = frame / 2;
        placement->scroll[1].x = frame / 8 + shift;
        placement->pa = across;
        placement->pc = -down;
        placement->x = kRaysCentre + across * fromSunX + down * fromSunY;
        placement->y = kRaysCentre - down * fromSunX + across * fromSunY;
    }
}

// Sets the registers for line 0 at once, and for each further line in the blank before it.
static void feedEveryLine(int channel, volatile void* registers, const void* table, u32 bytesPerLine) {
    const u32 units = bytesPerLine % 4 ? bytesPerLine / 2 : bytesPerLine / 4 | kDmaWords;
    DMCNT(channel) = 0;
    DMDAD(channel) = (u32)registers;
    DMSAD(channel) = (u32)table;
    DMCNT(channel) = DMA_ENABLE | units;
    DMSAD(channel) = (u32)table + bytesPerLine;
    DMCNT(channel) = DMA_ENABLE | kDmaInHBlank | kDmaRepeats | kDmaReloadsDestination | units;
}

void landscapeFrame(u32 frame) {
    placeLines(frame);
    __asm__ volatile("" ::: "memory");  // the table must be written before the DMA reads it
    feedEveryLine(kPlacementDma, &BGHOFS(0), placements, sizeof *placements);
    feedEveryLine(kBackdropDma, PALETTE, backdrops, sizeof *backdrops);
}
