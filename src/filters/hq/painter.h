// The second half of the HQ and LQ filters: a pixel's block of output, from its pattern. The compiler works the rules
// out for all 256 patterns, so at run time a pixel costs one jump through a table.
#pragma once

#include "filters/hq/mixes.h"
#include "filters/hq/shapes.h"

#include <cstring>
#include <functional>
#include <utility>

namespace hq {

// A source pixel and its square of the output. It is small enough to be passed in registers.
template <int Scale, class Mixer> struct Block {
    using Pixel = typename Mixer::Pixel;
    static constexpr int kScale = Scale;

    Neighbourhood<Pixel> source;
    Pixel* output;

    // Sets the output pixel at (X, Y) from the corner of the view.
    template <View V, int X, int Y, Mix M> void paint(ptrdiff_t lineLength) const {
        constexpr Offset doubled = V({2 * X - (Scale - 1), 2 * Y - (Scale - 1)});  // from the block's middle
        Pixel& pixel = output[(doubled.dy + Scale - 1) / 2 * lineLength + (doubled.dx + Scale - 1) / 2];
        if constexpr (M.second.weight == 0)
            pixel = source[V(M.first.pixel)];
        else
            pixel = static_cast<Pixel>(Mixer::template mix<M.first.weight, M.second.weight, M.third.weight>(
                source[V(M.first.pixel)], source[V(M.second.pixel)], source[V(M.third.pixel)]));
    }

    bool isFlat() const {
        const Pixel color = source[kCentre];
        return ((color ^ source[kAbove]) | (color ^ source[kBelow]) | (color ^ source[kLeft]) |
                (color ^ source[kRight])) == 0;
    }

    bool nextColumnIsSame() const {
        return ((source[kAbove] ^ source[kAboveRight]) | (source[kCentre] ^ source[kRight]) |
                (source[kBelow] ^ source[kBelowRight])) == 0;
    }

    void repeatPrevious(ptrdiff_t lineLength) const {
        for (int y = 0; y < Scale; ++y)
            std::memcpy(output + y * lineLength, output + y * lineLength - Scale, Scale * sizeof(Pixel));
    }

    void fill(ptrdiff_t lineLength) const {
        const Pixel color = source[kCentre];
        for (int y = 0; y < Scale; ++y)
            std::fill_n(output + y * lineLength, Scale, color);
    }
};

// Rules gives kScale; paintCorner<view, shape>(block, line length); and, if the corners do not fill the block,
// paintRest<neighbour bits>(block, line length, pattern).
template <class Rules, class Mixer> class Painter {
public:
    using Pixel = typename Mixer::Pixel;

    // The pixels that are mixed are convert(source pixel).
    template <class Test, class SourcePixel = Pixel, class Convert = std::identity>
    static void draw(FilterJob job, Convert convert = {}) {
        Test test;
        PatternLine patterns;
        LineWindow<Pixel> window;
        for (int y = 0; y < job.height; ++y) {
            test.compareLine(job, y, patterns);
            window.template moveTo<SourcePixel>(job, y, convert);
            drawLine(job, y, window, patterns);
        }
    }

private:
    using Square = Block<Rules::kScale, Mixer>;

    static void drawLine(FilterJob job, int y, const LineWindow<Pixel>& window, const PatternLine& patterns) {
        static constexpr auto kCases = makeCases(std::make_index_sequence<kNeighbourPatterns>());
        const ptrdiff_t lineLength = job.destinationPitch / sizeof(Pixel);
        Pixel* output = job.outputLine<Pixel>(Rules::kScale * y);
        int equalColumns = 0;
        for (int x = 0; x < job.width; ++x) {
            const Square block{window.at(x), output + Rules::kScale * x};
            equalColumns = block.nextColumnIsSame() ? equalColumns + 1 : 0;
            if (block.isFlat())
                block.fill(lineLength);
            else if (equalColumns >= 3)  // a horizontal band: the last pixel had the very same neighbours
                block.repeatPrevious(lineLength);
            else if (!(patterns[x] & kSideBits))
                drawInside(block.source, block.output, lineLength);
            else
                kCases[patterns[x] % kNeighbourPatterns](block, lineLength, patterns[x]);
        }
    }

    // Shading, the commonest case: no side differs, so the corners do not matter. In one piece, the four corners share
    // their work.
    [[gnu::flatten]] static void drawInside(Neighbourhood<Pixel> source, Pixel* __restrict output,
                                            ptrdiff_t lineLength) {
        const Square block{source, output};
        Rules::template paintCorner<View{kAboveLeft}, Shape::Inside>(block, lineLength);
        Rules::template paintCorner<View{kAboveRight}, Shape::Inside>(block, lineLength);
        Rules::template paintCorner<View{kBelowLeft}, Shape::Inside>(block, lineLength);
        Rules::template paintCorner<View{kBelowRight}, Shape::Inside>(block, lineLength);
        if constexpr (Rules::kScale % 2)
            Rules::template paintRest<0>(block, lineLength, 0);
    }

    template <size_t... Neighbours> static constexpr auto makeCases(std::index_sequence<Neighbours...>) {
        return std::array{&drawCase<Neighbours>...};
    }

    template <Pattern Neighbours> static void drawCase(Square block, ptrdiff_t lineLength, Pattern pattern) {
        drawCorner<cornerRule(Neighbours, kAboveLeft)>(block, lineLength, pattern);
        drawCorner<cornerRule(Neighbours, kAboveRight)>(block, lineLength, pattern);
        drawCorner<cornerRule(Neighbours, kBelowLeft)>(block, lineLength, pattern);
        drawCorner<cornerRule(Neighbours, kBelowRight)>(block, lineLength, pattern);
        if constexpr (Rules::kScale % 2)
            Rules::template paintRest<Neighbours>(block, lineLength, pattern);
    }

    // Shared between the cases: a copy in each would not fit the instruction cache.
    template <CornerRule Rule>
    [[gnu::noinline, gnu::flatten]] static void drawCorner(Square block, ptrdiff_t lineLength, Pattern pattern) {
        if (Rule.shape != Rule.whenSplit && pattern & splitBit(Rule.view(Rule.meeting)))
            Rules::template paintCorner<Rule.view, Rule.whenSplit>(block, lineLength);
        else
            Rules::template paintCorner<Rule.view, Rule.shape>(block, lineLength);
    }
};

// HQ3x and HQ4x read 565 whatever they write. For a 32-bit display the source is widened first, in the display's
// order of red and blue.
template <class Rules, class Pixel> void drawFrom565(FilterJob job) {
    using Test = PerceptualTest<u16, unpack565>;
    if constexpr (sizeof(Pixel) == 2) {
        Painter<Rules, HalvingMixer>::template draw<Test>(job);
    } else {
        const OutputFormat format = hostSavedRedShift == 3 ? OutputFormat{32, 3, 11, 19} : kFormat32;
        Painter<Rules, ExactMixer<u32>>::template draw<Test, u16>(job, [=](u16 p) { return widen565(p, format); });
    }
}

}  // namespace hq
