// One frame on its way through a magnifier, and the walks over it that the kernels share.
#pragma once

#include "common/types.h"

// `source` is the first visible pixel and pitches are in bytes. The size is the source's, at most 256 x 224.
struct FilterJob {
    const u8* source;
    int sourcePitch;
    u8* destination;
    int destinationPitch;
    int width;
    int height;

    template <class Pixel> const Pixel* sourceLine(int y) const {
        return reinterpret_cast<const Pixel*>(source + y * sourcePitch);
    }

    template <class Pixel> Pixel* outputLine(int y) const {
        return reinterpret_cast<Pixel*>(destination + y * destinationPitch);
    }
};

// What one source pixel becomes at 2x.
struct Block2x {
    u32 topLeft;
    u32 topRight;
    u32 bottomLeft;
    u32 bottomRight;
};

// Writes blockAt(x) for each pixel of source line `y`.
template <class Pixel> void drawDoubledLine(FilterJob job, int y, auto blockAt) {
    Pixel* upper = job.outputLine<Pixel>(2 * y);
    Pixel* lower = job.outputLine<Pixel>(2 * y + 1);
    for (int x = 0; x < job.width; ++x) {
        const Block2x block = blockAt(x);
        upper[2 * x] = static_cast<Pixel>(block.topLeft);
        upper[2 * x + 1] = static_cast<Pixel>(block.topRight);
        lower[2 * x] = static_cast<Pixel>(block.bottomLeft);
        lower[2 * x + 1] = static_cast<Pixel>(block.bottomRight);
    }
}

// Writes blockOf(address of the pixel) for each pixel of the frame.
template <class Pixel> void drawDoubled(FilterJob job, auto blockOf) {
    for (int y = 0; y < job.height; ++y) {
        const Pixel* line = job.sourceLine<Pixel>(y);
        drawDoubledLine<Pixel>(job, y, [=](int x) { return blockOf(line + x); });
    }
}
