// Scale2x: where two equal neighbours meet at a corner of a pixel, that corner takes their colour. It makes no new
// colours, so it needs no masks.
#include "filters/kernels.h"
#include "filters/line_window.h"

namespace {

template <class Pixel> Block2x scale2xBlock(Neighbourhood<Pixel> p) {
    const Pixel own = p[kCentre], above = p[kAbove], below = p[kBelow], left = p[kLeft], right = p[kRight];
    // Between two equal opposite neighbours the pixel is part of a line or a dot, and keeps its corners.
    const bool onSlope = above != below && left != right;
    const auto corner = [=](Pixel a, Pixel b) { return onSlope && a == b ? a : own; };
    return {corner(above, left), corner(above, right), corner(below, left), corner(below, right)};
}

}  // namespace

template <class Pixel> void drawScale2x(FilterJob job) {
    LineWindow<Pixel> window;
    for (int y = 0; y < job.height; ++y) {
        window.moveTo(job, y);
        drawDoubledLine<Pixel>(job, y, [&](int x) { return scale2xBlock(window.at(x)); });
    }
}

template void drawScale2x<u16>(FilterJob);
template void drawScale2x<u32>(FilterJob);
