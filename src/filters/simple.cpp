// The cheap magnifiers: plain blocks, and three imitations of a screen's grid.
#include "filters/kernels.h"
#include "filters/mixing.h"

#include <algorithm>
#include <cstring>

template <class Pixel, int Scale> void drawSimple(FilterJob job) {
    for (int y = 0; y < job.height; ++y) {
        const Pixel* from = job.sourceLine<Pixel>(y);
        Pixel* first = job.outputLine<Pixel>(Scale * y);
        for (int x = 0; x < job.width; ++x)
            std::fill_n(first + Scale * x, Scale, from[x]);
        for (int line = 1; line < Scale; ++line)
            std::memcpy(job.outputLine<Pixel>(Scale * y + line), first, Scale * job.width * sizeof(Pixel));
    }
}

// A bright dot with three dark companions.
template <class Pixel> void drawPixelate(FilterJob job) {
    drawDoubled<Pixel>(job, [masks = Averager()](const Pixel* pixel) {
        const Pixel dark = masks.quartered(*pixel);
        return Block2x{*pixel, dark, dark, dark};
    });
}

template <class Pixel> void drawScanlines(FilterJob job) {
    drawDoubled<Pixel>(job, [](const Pixel* pixel) { return Block2x{*pixel, *pixel, 0, 0}; });
}

// Smeared along the line, with every second line at three quarters of the brightness. The last pixel of a line fades
// into the spare one after it.
template <class Pixel> void drawTvMode(FilterJob job) {
    drawDoubled<Pixel>(job, [masks = Averager()](const Pixel* pixel) {
        const auto dimmed = [&](Pixel color) { return masks.halfSum(color, masks.halved(color)); };
        const Pixel between = masks.halfSum(pixel[0], pixel[1]);
        return Block2x{*pixel, between, dimmed(*pixel), dimmed(between)};
    });
}

template void drawSimple<u16, 2>(FilterJob);
template void drawSimple<u32, 2>(FilterJob);
template void drawSimple<u16, 3>(FilterJob);
template void drawSimple<u32, 3>(FilterJob);
template void drawSimple<u16, 4>(FilterJob);
template void drawSimple<u32, 4>(FilterJob);
template void drawPixelate<u16>(FilterJob);
template void drawPixelate<u32>(FilterJob);
template void drawScanlines<u16>(FilterJob);
template void drawScanlines<u32>(FilterJob);
template void drawTvMode<u16>(FilterJob);
template void drawTvMode<u32>(FilterJob);
