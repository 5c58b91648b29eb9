// Scale2x: where two equal neighbours meet at a corner of a pixel, that corner takes their colour. It makes no new
// colours, so it needs no masks.
#include "filters/kernels.h"
#include "filters/line_window.h"

namespace {

template <class Pixel> Block2x scale2xBlock(Neighbourhood<Pixel> p) {
    // Between two equal opposite neighbours the pixel is part of a line or a dot, and keeps its corners. The operators
    // do not short-circuit, so that the compiler can work on many pixels at once.
    const bool onSlope = (p[kAbove] != p[kBelow]) & (p[kLeft] != p[kRight]);
    const auto corner = [&, own = p[kCentre]](Pixel a, Pixel b) { return onSlope & (a == b) ? a : own; };
    return {corner(p[kAbove], p[kLeft]), corner(p[kAbove], p[kRight]), corner(p[kBelow], p[kLeft]),
            corner(p[kBelow], p[kRight])};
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
