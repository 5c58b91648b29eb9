// HQ3x: an output pixel for each corner, one for each side, and the pixel itself in the middle.
#include "filters/hq/painter.h"
#include "filters/kernels.h"

using namespace hq;

namespace {

constexpr Mix cornerMix(Shape shape) {
    switch (shape) {
    case Shape::Inside: return 2 * own + above + left;
    case Shape::Border: return 3 * own + left;
    case Shape::Ledge:
    case Shape::Bridge: return 3 * own + diagonal;
    case Shape::Tail: return 3 * own + above;
    case Shape::Solid: break;
    case Shape::Diagonal:
    case Shape::Shallow: return 2 * own + 7 * above + 7 * left;
    case Shape::Rounded:
    case Shape::Dot: return 2 * own + above + left;
    }
    return own;
}

// How many eighths of the top side's output pixel the cut at the view's corner covers.
constexpr int reachAlongTop(Pattern pattern, View view) {
    // The rule may come back with a transposed view. A shallow cut is longer along one side than
    // the other, so it covers 6 eighths if the rule's view lies the same way as this one, and 2 if
    // not.
    const CornerRule rule = cornerRule(pattern, view.corner);
    if (rule.shape == Shape::Shallow)
        return rule.view.transposed == view.transposed ? 6 : 2;
    return rule.shape == Shape::Diagonal ? 1 : 0;
}

// Takes the sum of both corners' reaches, each 0, 1, 2 or 6. Sums of 6 and more share the last
// mix, and 3, from 1 + 2, is rounded down to a quarter.
constexpr Mix sideMix(int foreignEighths) {
    switch (foreignEighths) {
    case 0: return own;
    case 1: return 7 * own + above;
    case 2:
    case 3: return 3 * own + above;
    case 4: return own + above;
    default: return 3 * above + own;
    }
}

// Two corners share a side, and either may cut into it.
template <View V, int Near, int Far>
[[gnu::noinline]] void paintForeignSide(auto block, ptrdiff_t lineLength, Pattern pattern) {
    // The reaches are fixed at compile time, but a split bit in the pattern cancels its corner's
    // cut at run time. With Near 6 and Far 1, both cuts give 3 * above + own; if the near one is
    // split, only 7 * own + above remains.
    const bool nearCut = Near && !(pattern & splitBit(V.corner));
    const bool farCut = Far && !(pattern & splitBit(V.across().corner));
    if (nearCut && farCut)
        block.template paint<V, 1, 0, sideMix(Near + Far)>(lineLength);
    else if (nearCut)
        block.template paint<V, 1, 0, sideMix(Near)>(lineLength);
    else if (farCut)
        block.template paint<V, 1, 0, sideMix(Far)>(lineLength);
    else
        block.template paint<V, 1, 0, own>(lineLength);
}

template <Pattern Neighbours, View V> void paintSide(auto block, ptrdiff_t lineLength, Pattern pattern) {
    // If the neighbour above is alike, the corners have no say in this side. Otherwise its colour
    // enters only as far as a cut reaches.
    if constexpr (Surroundings{Neighbours, V}.alike(kAbove))
        block.template paint<V, 1, 0, 3 * own + above>(lineLength);
    else
        paintForeignSide<V, reachAlongTop(Neighbours, V), reachAlongTop(Neighbours, V.across())>(block, lineLength,
                                                                                                 pattern);
}

struct Rules3x {
    static constexpr int kScale = 3;

    template <View V, Shape S> static void paintCorner(auto block, ptrdiff_t lineLength) {
        block.template paint<V, 0, 0, cornerMix(S)>(lineLength);
    }

    template <Pattern Neighbours> static void paintRest(auto block, ptrdiff_t lineLength, Pattern pattern) {
        // Two opposite corners, each plain and turned, reach all four sides once.
        constexpr View kTop{kAboveLeft}, kBottom{kBelowRight};
        paintSide<Neighbours, kTop>(block, lineLength, pattern);
        paintSide<Neighbours, kTop.turned()>(block, lineLength, pattern);
        paintSide<Neighbours, kBottom>(block, lineLength, pattern);
        paintSide<Neighbours, kBottom.turned()>(block, lineLength, pattern);
        // The middle is the same cell from any view: its doubled offset, 2 * 1 - 2, is 0.
        block.template paint<kTop, 1, 1, own>(lineLength);
    }
};

}  // namespace

template <class Pixel> void drawHq3x(FilterJob job) {
    // The source is read as 565 for both pixel types; only the mixer and the output differ.
    drawFrom565<Rules3x, Pixel>(job);
}

template void drawHq3x<u16>(FilterJob);
template void drawHq3x<u32>(FilterJob);
