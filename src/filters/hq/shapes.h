// What a pattern says about one corner of a pixel. The reasoning is done once, for the top left corner; the other
// corners are the same picture seen in a mirror.
//
// An outline is taken to run through the middle of each step of its staircase. Where it cuts a corner off a pixel, an
// output pixel takes as much of the foreign colour as the outline covers of it. Elsewhere a pixel blends only with
// neighbours that are like it, which smooths shading and leaves outlines sharp.
#pragma once

#include "filters/hq/pattern.h"

namespace hq {

// One of the eight ways to lay the top left corner onto a corner of the pixel.
struct View {
    Offset corner;
    bool transposed = false;

    constexpr Offset operator()(Offset o) const {
        return transposed ? Offset{-corner.dx * o.dy, -corner.dy * o.dx} : Offset{-corner.dx * o.dx, -corner.dy * o.dy};
    }

    // The same corner with its two sides exchanged.
    constexpr View turned() const { return {corner, !transposed}; }

    // The corner at the other end of the top side.
    constexpr View across() const { return {(*this)(kAboveRight), transposed}; }
};

// A sketch shows the pixel, in the middle of its lower row, and five neighbours: `o` is like the pixel, `#` differs
// from it, and `.` may be either.
enum class Shape {
    Inside,    // . o .   Both neighbours are like the pixel.
               // o o .
    Border,    // # # .   An outline runs along the top.
               // o o .
    Ledge,     // o # .   It ends here, and the pixel's own colour goes on upwards.
               // o o .
    Tail,      // # # .   The thin end of a Shallow cut from the top right corner.
               // o o #
    Solid,     // # # .   Two different colours meet at the corner, and it stays sharp.
               // # o .
    Bridge,    // o # .   A line of the pixel's colour leaves through the corner.
               // # o .
    Diagonal,  // . # .   Cut from the middle of the left side to the middle of the top.
               // # o .
    Shallow,   // . # #   Cut from the middle of the left side to the top right corner.
               // # o o
    Rounded,   // . # #   A true corner or the end of a line: the outline goes straight on both ways.
               // # o .
    Dot,       // # # #   A single pixel, which must not fade.
               // # o #
};

// A cut is made only if the two neighbours on either side of `meeting` belong to one outline. If they differ from each
// other, the corner is `whenSplit`.
struct CornerRule {
    View view;
    Shape shape;
    Shape whenSplit = shape;
    Offset meeting = kAboveLeft;
};

struct Surroundings {
    Pattern pattern;
    View view;

    constexpr bool foreign(Offset o) const { return pattern & neighbourBit(view(o)); }
    constexpr bool alike(Offset o) const { return !foreign(o); }

    // Where two diagonals cross, only one may pass. The background gives way to a thin line; dithering is left alone.
    constexpr bool givesWay() const {
        if (alike(kRight) && alike(kBelow))
            return true;
        return alike(kAboveRight) && alike(kBelowLeft) && (alike(kRight) || alike(kBelow));
    }

    constexpr bool isCut() const { return foreign(kAbove) && foreign(kLeft) && (foreign(kAboveLeft) || givesWay()); }

    // A step that is one pixel high and at least two wide.
    constexpr bool isShallow() const { return isCut() && foreign(kAboveRight) && alike(kRight) && alike(kBelowLeft); }
};

constexpr CornerRule borderRule(Pattern pattern, View view) {
    if (Surroundings{pattern, view}.alike(kAboveLeft))
        return {view, Shape::Ledge};
    if (Surroundings{pattern, view.across()}.isShallow())
        return {view, Shape::Tail, Shape::Border, kAboveRight};
    return {view, Shape::Border};
}

constexpr CornerRule cutRule(Pattern pattern, View view) {
    const Surroundings s{pattern, view};
    const Shape uncut = s.alike(kAboveLeft) ? Shape::Bridge : Shape::Solid;
    if (!s.isCut())
        return {view, uncut};
    if (pattern == kNeighbourPatterns - 1)
        return {view, Shape::Dot, uncut};
    if (s.foreign(kAboveRight) && s.foreign(kBelowLeft))
        return {view, Shape::Rounded, uncut};
    for (const View slope : {view, view.turned()}) {
        if (Surroundings{pattern, slope}.isShallow())
            return {slope, Shape::Shallow, uncut};
    }
    return {view, Shape::Diagonal, uncut};
}

constexpr CornerRule cornerRule(Pattern pattern, Offset corner) {
    const View view{corner};
    const Surroundings s{pattern, view};
    if (s.foreign(kAbove))
        return s.foreign(kLeft) ? cutRule(pattern, view) : borderRule(pattern, view);
    return s.foreign(kLeft) ? borderRule(pattern, view.turned()) : CornerRule{view, Shape::Inside};
}

}  // namespace hq
