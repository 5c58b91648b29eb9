// HQ4x: each corner of a pixel is a quadrant of four output pixels.
#include "filters/hq/painter.h"
#include "filters/kernels.h"

using namespace hq;

namespace {

// outer  top
// side   inner
struct Quadrant {
    // Seen from the view's corner: `top` is the next cell along the line above, and `side` the
    // next one along the left.
    Mix outer, top, side, inner;
};

constexpr Quadrant quadrant(Shape shape) {
    switch (shape) {
    case Shape::Inside:
        return {2 * own + above + left, 5 * own + 2 * above + left, 5 * own + 2 * left + above, 6 * own + above + left};
    case Shape::Border: return {5 * own + 3 * left, 7 * own + left, 5 * own + 3 * left, 7 * own + left};
    case Shape::Ledge: return {5 * own + 3 * diagonal, 7 * own + left, 5 * own + 3 * left, 7 * own + left};
    case Shape::Tail: return {3 * own + above, 3 * above + own, 5 * own + 3 * left, 7 * own + left};
    case Shape::Solid: break;
    case Shape::Bridge: return {5 * own + 3 * diagonal, 3 * own + diagonal, 3 * own + diagonal, 7 * own + diagonal};
    // The foreign part shrinks with the distance from the corner: all of `outer`, half of `top`
    // and `side`, none of `inner`.
    case Shape::Diagonal: return {above + left, own + above, own + left, own};
    // This cut runs along the top, so `top` keeps nothing of the pixel, `side` keeps a quarter and
    // `inner` six eighths.
    case Shape::Shallow: return {above + left, above + left, 3 * left + own, 6 * own + above + left};
    case Shape::Rounded: return {2 * own + above + left, 7 * own + above, 7 * own + left, own};
    case Shape::Dot: return {2 * own + above + left, own, own, own};
    }
    return {own, own, own, own};
}

struct Rules4x {
    static constexpr int kScale = 4;

    template <View V, Shape S> static void paintCorner(auto block, ptrdiff_t lineLength) {
        // Must be constexpr, as paint() takes each mix as a template argument.
        constexpr Quadrant kMixes = quadrant(S);
        // From the view below right, (0, 0) lands on column 3, row 3. Four quadrants of 2 x 2
        // cover the whole block, so an even scale needs no paintRest().
        block.template paint<V, 0, 0, kMixes.outer>(lineLength);
        block.template paint<V, 1, 0, kMixes.top>(lineLength);
        block.template paint<V, 0, 1, kMixes.side>(lineLength);
        block.template paint<V, 1, 1, kMixes.inner>(lineLength);
    }
};

}  // namespace

template <class Pixel> void drawHq4x(FilterJob job) {
    drawFrom565<Rules4x, Pixel>(job);
}

template void drawHq4x<u16>(FilterJob);
template void drawHq4x<u32>(FilterJob);
