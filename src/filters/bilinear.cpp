// Linear interpolation between a pixel and its neighbours to the right and below, on the console's five bits of each
// channel.
#include "filters/kernels.h"
#include "filters/line_window.h"
#include "filters/mixing.h"

namespace {

ChannelFields fiveBitFields() {
    constexpr u32 kChannel = 0x1F;
    return {kChannel << hostRedShift | kChannel << hostBlueShift, kChannel << hostGreenShift};
}

// The top left output is the pixel and its two neighbours, weighted in eighths.
template <class Pixel, u32 OwnWeight, u32 NeighbourWeight> void interpolate(FilterJob job) {
    const ChannelFields fields = fiveBitFields();
    LineWindow<Pixel> window;
    for (int y = 0; y < job.height; ++y) {
        window.moveTo(job, y);
        drawDoubledLine<Pixel>(job, y, [&window, fields](int x) {
            const auto p = window.at(x);
            return Block2x{
                fields.weigh<8, OwnWeight, NeighbourWeight, NeighbourWeight>(p[kCentre], p[kRight], p[kBelow]),
                fields.weigh<2, 1, 1>(p[kCentre], p[kRight]),
                fields.weigh<2, 1, 1>(p[kCentre], p[kBelow]),
                fields.weigh<4, 1, 1, 1, 1>(p[kCentre], p[kRight], p[kBelow], p[kBelowRight]),
            };
        });
    }
}

}  // namespace

template <class Pixel> void drawBilinear(FilterJob job) {
    interpolate<Pixel, 8, 0>(job);
}

// The weights add up to seven eighths on purpose: the darker dot gives the picture a screen's texture.
template <class Pixel> void drawBilinearPlus(FilterJob job) {
    interpolate<Pixel, 5, 1>(job);
}

template void drawBilinear<u16>(FilterJob);
template void drawBilinear<u32>(FilterJob);
template void drawBilinearPlus<u16>(FilterJob);
template void drawBilinearPlus<u32>(FilterJob);
