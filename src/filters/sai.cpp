// The 2xSaI family. All three ask which diagonal of a 2 x 2 square of source pixels is of one colour, and draw that
// diagonal through; the ring around the square settles ties and finds shallow slopes. At the picture's edge the ring
// lies in the frame buffer's margins.
#include "filters/kernels.h"
#include "filters/mixing.h"

namespace {

// The pixel being doubled is `a`.
//
//     nw  na  nb  ne
//     wa   a   b  eb
//     wc   c   d  ed
//     sw  sc  sd  se
struct Window {
    u32 nw, na, nb, ne;
    u32 wa, a, b, eb;
    u32 wc, c, d, ed;
    u32 sw, sc, sd, se;

    // Mirrored about the diagonal through a and d: a rule for the top of the block then serves its left side.
    Window transposed() const { return {nw, wa, wc, sw, na, a, c, sc, nb, b, d, sd, ne, eb, ed, se}; }
};

template <class Pixel> Window windowAt(const Pixel* pixel, int lineLength) {
    const Pixel *n = pixel - lineLength, *m = pixel + lineLength, *s = m + lineLength;
    return {n[-1], n[0], n[1], n[2], pixel[-1], pixel[0], pixel[1], pixel[2],
            m[-1], m[0], m[1], m[2], s[-1],     s[0],     s[1],     s[2]};
}

enum class Diagonal { None, Falling, Rising, Both };  // Falling joins a and d, Rising c and b

Diagonal diagonalOf(const Window& w) {
    if (w.a == w.d)
        return w.b == w.c ? Diagonal::Both : Diagonal::Falling;
    return w.b == w.c ? Diagonal::Rising : Diagonal::None;
}

// +1 when both witnesses have the rival's colour, -1 when both have the candidate's: a colour that fills the
// surroundings is the background, and the other one is the line.
int saiVote(u32 candidate, u32 rival, u32 first, u32 second) {
    if (first != second)
        return 0;
    return first == candidate ? -1 : first == rival;
}

// Where two diagonals of different colours cross: positive when the falling one wins, negative for the rising one.
int crossingVotes(const Window& w) {
    return saiVote(w.a, w.b, w.wa, w.na) + saiVote(w.a, w.b, w.nb, w.eb) + saiVote(w.a, w.b, w.wc, w.sc) +
           saiVote(w.a, w.b, w.sd, w.ed);
}

u32 crossingWinner(const Window& w, u32 tie) {
    const int votes = crossingVotes(w);
    return votes > 0 ? w.a : votes < 0 ? w.b : tie;
}

// The colour between a and b in 2xSaI: the mean, unless a slope of one of them passes through.
u32 saiBetween(const Window& w, Diagonal diagonal, const Averager& mix) {
    const bool steepA = w.a == w.c && w.a == w.nb && w.b != w.na && w.b == w.ne;
    const bool steepB = w.b == w.na && w.b == w.d && w.a != w.nb && w.a == w.nw;
    if (diagonal == Diagonal::Falling && w.a == w.na && w.b == w.ed)
        return w.a;
    if (diagonal == Diagonal::Rising && w.b == w.nb && w.a == w.wc)
        return w.b;
    if (steepA && (diagonal == Diagonal::Falling || diagonal == Diagonal::None))
        return w.a;
    if (steepB && (diagonal == Diagonal::Rising || diagonal == Diagonal::None))
        return w.b;
    return mix.mean(w.a, w.b);
}

// The colour in the middle of the square: that of the diagonal which passes through it, if one does.
u32 middleColor(const Window& w, Diagonal diagonal, u32 otherwise) {
    switch (diagonal) {
    case Diagonal::Falling: return w.a;
    case Diagonal::Rising: return w.b;
    case Diagonal::Both: return crossingWinner(w, otherwise);
    default: return otherwise;
    }
}

Block2x saiBlock(const Window& w, const Averager& mix) {
    const Diagonal diagonal = diagonalOf(w);
    return {w.a, saiBetween(w, diagonal, mix), saiBetween(w.transposed(), diagonal, mix),
            middleColor(w, diagonal, mix.mean(w.a, w.b, w.c, w.d))};
}

Block2x superSaiBlock(const Window& w, const Averager& mix) {
    const auto mostly = [&](u32 color, u32 other) { return mix.mean(color, color, color, other); };
    const Diagonal diagonal = diagonalOf(w);
    const bool softenTop = (diagonal == Diagonal::Rising && w.wc == w.c && w.c != w.nb) ||
                           (w.wa == w.c && w.d == w.c && w.wc != w.a && w.c != w.nw);
    const bool softenBottom = (diagonal == Diagonal::Falling && w.wa == w.a && w.a != w.sd) ||
                              (w.a == w.wc && w.b == w.a && w.wa != w.c && w.a != w.sw);
    Block2x block{softenTop ? mix.mean(w.a, w.c) : w.a, mix.mean(w.a, w.b), softenBottom ? mix.mean(w.a, w.c) : w.c,
                  mix.mean(w.c, w.d)};

    if (diagonal != Diagonal::None) {
        block.topRight = block.bottomRight = middleColor(w, diagonal, block.topRight);
        return block;
    }
    if (w.b == w.d && w.b == w.na && w.a != w.nb && w.b != w.nw)
        block.topRight = mostly(w.b, w.a);
    else if (w.a == w.c && w.a == w.nb && w.na != w.b && w.a != w.ne)
        block.topRight = mostly(w.a, w.b);
    if (w.b == w.d && w.d == w.sc && w.c != w.sd && w.d != w.sw)
        block.bottomRight = mostly(w.d, w.c);
    else if (w.a == w.c && w.c == w.sd && w.sc != w.d && w.c != w.se)
        block.bottomRight = mostly(w.c, w.d);
    return block;
}

Block2x superEagleBlock(const Window& w, const Averager& mix) {
    // Beside a diagonal, the line's colour weighs more where the line is thick.
    const auto beside = [&](u32 line, u32 corner, bool thick) {
        const u32 half = mix.mean(line, corner);
        return thick ? mix.mean(line, half) : half;
    };
    const auto softened = [&](u32 corner, u32 x, u32 y) { return mix.mean(corner, corner, corner, mix.mean(x, y)); };

    switch (diagonalOf(w)) {
    case Diagonal::Rising:
        return {beside(w.c, w.a, w.wc == w.c || w.b == w.nb), w.c, w.c, beside(w.c, w.d, w.b == w.eb || w.c == w.sc)};
    case Diagonal::Falling:
        return {w.a, beside(w.a, w.b, w.na == w.a || w.d == w.ed), beside(w.a, w.c, w.d == w.sd || w.wa == w.a), w.a};
    case Diagonal::Both: {
        const int votes = crossingVotes(w);
        const u32 falling = votes < 0 ? mix.mean(w.a, w.b) : w.a;
        const u32 rising = votes > 0 ? mix.mean(w.a, w.b) : w.b;
        return {falling, rising, rising, falling};
    }
    default:
        return {softened(w.a, w.b, w.c), softened(w.b, w.a, w.d), softened(w.c, w.a, w.d), softened(w.d, w.b, w.c)};
    }
}

template <class Pixel, Block2x Rule(const Window&, const Averager&)> [[gnu::flatten]] void drawSai(FilterJob job) {
    const int lineLength = job.sourcePitch / static_cast<int>(sizeof(Pixel));
    drawDoubled<Pixel>(job,
                       [=, mix = Averager()](const Pixel* pixel) { return Rule(windowAt(pixel, lineLength), mix); });
}

}  // namespace

template <class Pixel> void draw2xSaI(FilterJob job) {
    drawSai<Pixel, saiBlock>(job);
}

template <class Pixel> void drawSuper2xSaI(FilterJob job) {
    drawSai<Pixel, superSaiBlock>(job);
}

template <class Pixel> void drawSuperEagle(FilterJob job) {
    drawSai<Pixel, superEagleBlock>(job);
}

template void draw2xSaI<u16>(FilterJob);
template void draw2xSaI<u32>(FilterJob);
template void drawSuper2xSaI<u16>(FilterJob);
template void drawSuper2xSaI<u32>(FilterJob);
template void drawSuperEagle<u16>(FilterJob);
template void drawSuperEagle<u32>(FilterJob);
