// HQ2x and LQ2x: each corner of a pixel is one output pixel. The two differ only in how they compare colours.
#include "filters/hq/painter.h"
#include "filters/kernels.h"

using namespace hq;

namespace {

// The neighbours are named as seen from the view, so one table serves all four corners. The
// weights of each mix add up to a power of two, from 4 to 16 where neighbours take part.
constexpr Mix cornerMix(Shape shape) {
    switch (shape) {
    case Shape::Inside: return 2 * own + above + left;
    case Shape::Border: return 3 * own + left;
    case Shape::Ledge:
    case Shape::Bridge: return 3 * own + diagonal;
    case Shape::Tail: return 5 * own + 2 * above + left;
    case Shape::Solid: break;
    case Shape::Diagonal: return 2 * own + above + left;
    case Shape::Shallow: return 3 * own + 3 * above + 2 * left;
    case Shape::Rounded: return 6 * own + above + left;
    case Shape::Dot: return 14 * own + above + left;
    }
    return own;
}

struct Rules2x {
    static constexpr int kScale = 2;

    template <View V, Shape S> static void paintCorner(auto block, ptrdiff_t lineLength) {
        // Cell (0, 0) is the view's own corner. Seen from below right, paint() turns it into
        // column 1, row 1. The four corners fill the block, so no paintRest() is needed.
        block.template paint<V, 0, 0, cornerMix(S)>(lineLength);
    }
};

template <class Pixel, class Test> void draw2x(FilterJob job) {
    // ExactMixer takes its channel masks at run time, which 16-bit output needs here because it
    // may be 565 or 555.
    Painter<Rules2x, ExactMixer<Pixel>>::template draw<Test>(job);
}

}  // namespace

template <class Pixel> void drawLq2x(FilterJob job) {
    draw2x<Pixel, ExactTest<Pixel>>(job);
}

template <class Pixel> void drawHq2x(FilterJob job) {
    if constexpr (sizeof(Pixel) == 4)
        draw2x<u32, PerceptualTest<u32, unpack32>>(job);
    else if (filterInterpBitsPerPixel == 16)
        draw2x<u16, PerceptualTest<u16, unpack565>>(job);
    else
        draw2x<u16, PerceptualTest<u16, unpack555>>(job);
}

template void drawLq2x<u16>(FilterJob);
template void drawLq2x<u32>(FilterJob);
template void drawHq2x<u16>(FilterJob);
template void drawHq2x<u32>(FilterJob);
