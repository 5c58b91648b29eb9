// Each magnifier with fixed rules against a slow model of those rules, bit for bit.
#include "filters/pixel_format.h"
#include "picture.h"

namespace {

// The source around one pixel.
struct Spot {
    const Picture& picture;
    int x, y;

    u32 edged(int dx, int dy) const { return picture.clamped(x + dx, y + dy); }

    // As it lies in memory: at 32 bits a line has one spare pixel, and then the next line begins.
    u32 operator()(int dx, int dy) const {
        // Column `width` is the spare pixel, which reads as black, and column width + 1 is the
        // first pixel of the line below. Only the members that look two pixels to the right get
        // that far, in the last column.
        const bool nextLine = hostColorDepth == 32 && x + dx > picture.width;
        return nextLine ? picture.at(0, y + dy + 1) : picture.at(x + dx, y + dy);
    }
};

using Block = std::vector<u32>;  // in reading order

// Adds before it halves, unlike sumOfHalves: channels 3 and 5 give 4 here and 1 + 2 = 3 there. The
// models need the one that their filter uses.
u32 half(u32 a, u32 b) {
    return meanOf({a, b});
}

template <int Scale> Block simple(Spot p) {
    return Block(Scale * Scale, p(0, 0));
}

Block scanlines(Spot p) {
    return {p(0, 0), p(0, 0), 0, 0};
}

Block pixelate(Spot p) {
    const u32 dark = meanOf({p(0, 0), 0, 0, 0});
    return {p(0, 0), dark, dark, dark};
}

Block tvMode(Spot p) {
    // Both shares are truncated on their own, so 31 becomes 15 + 7 = 22, although three quarters
    // of it are 23.25.
    const auto dim = [](u32 color) { return perChannel({color}, [](auto& c) { return c[0] / 2 + c[0] / 4; }); };
    // Right of the last column lies black, so there the mix is half as bright.
    const u32 between = sumOfHalves(p(0, 0), p(1, 0));
    return {p(0, 0), between, dim(p(0, 0)), dim(between)};
}

template <bool Plus> Block bilinear(Spot p) {
    Block block(4);
    for (const int shift : {hostRedShift, hostGreenShift, hostBlueShift}) {
        // Takes the upper five bits of a channel in every format, so the lowest green bit at 565
        // and the low three bits of each channel at 32 bits do not reach the output.
        const auto channel = [&](int dx, int dy) { return (p.edged(dx, dy) >> shift & 31) * 8; };
        const u32 c = channel(0, 0), r = channel(1, 0), d = channel(0, 1), s = channel(1, 1);
        // The Plus weights add up to 7 of 8, which darkens even a flat area: a channel of 31 gives
        // 7 * 248 / 64 = 27.
        block[0] |= (Plus ? (5 * c + r + d) / 64 : c / 8) << shift;
        block[1] |= (c + r) / 16 << shift;
        block[2] |= (c + d) / 16 << shift;
        block[3] |= (c + r + d + s) / 32 << shift;
    }
    return block;
}

Block scale2x(Spot p) {
    // Each output corner takes the colour of its two adjoining sides if they are equal and neither
    // continues straight on. With X above and left and Y elsewhere, only the top left corner turns
    // to X.
    const u32 e = p.edged(0, 0), b = p.edged(0, -1), h = p.edged(0, 1), d = p.edged(-1, 0), f = p.edged(1, 0);
    return {d == b && b != f && d != h ? d : e, b == f && b != d && f != h ? f : e, d == h && d != b && h != f ? d : e,
            h == f && d != h && b != f ? f : e};
}

// The window of the 2xSaI family, and the rules of its three members case by case.
struct Sai {
    Spot p;
    // These initialisers call `p`, so it must stay the first member. A is the pixel being
    // enlarged, B, C and D lie right, below and diagonally below, and the other twelve letters
    // surround these four.
    u32 I = p(-1, -1), E = p(0, -1), F = p(1, -1), J = p(2, -1);
    u32 G = p(-1, 0), A = p(0, 0), B = p(1, 0), K = p(2, 0);
    u32 H = p(-1, 1), C = p(0, 1), D = p(1, 1), L = p(2, 1);
    u32 M = p(-1, 2), N = p(0, 2), O = p(1, 2), P = p(2, 2);

    // Gives 1 if c and d both have b's colour, -1 if both have a's, and 0 if neither colour takes
    // both. A colour that fills the surroundings thus votes for the other one, which is then the
    // thin line on top.
    static int vote(u32 a, u32 b, u32 c, u32 d) {
        const int x = (c == a) + (d == a), y = a == b ? 0 : (c == b) + (d == b);
        return (x <= 1) - (y <= 1);
    }

    // Each vote asks the two outer pixels next to one corner of the square A, B, C, D.
    int votesForB() const { return vote(B, A, H, N) + vote(B, A, G, E) + vote(B, A, O, L) + vote(B, A, F, K); }

    Block plain() const {
        const bool topA = A == C && A == F && B != E && B == J, topB = B == E && B == D && A != F && A == I;
        const bool leftA = A == B && A == H && G != C && C == M, leftC = C == G && C == D && A != H && A == I;
        // One diagonal is of one colour and the other is not, so the line runs through A and D and
        // the last pixel stays unmixed.
        if (A == D && B != C)
            return {A, (A == E && B == L) || topA ? A : half(A, B), (A == G && C == O) || leftA ? A : half(A, C), A};
        if (B == C && A != D)
            return {A, (B == F && A == H) || topB ? B : half(A, B), (C == H && A == F) || leftC ? C : half(A, C), B};
        // B and C differ as well by now, since the case of equal B and C has returned above.
        if (A != D)
            return {A, topA ? A : topB ? B : half(A, B), leftA ? A : leftC ? C : half(A, C), meanOf({A, B, C, D})};
        // Here A equals D and B equals C, two crossing lines. If all eight outer pixels asked have
        // B's colour, each term adds 1, r is 4 and A wins as the rarer colour.
        const int r = vote(A, B, G, E) - vote(B, A, K, F) - vote(B, A, H, N) + vote(A, B, L, O);
        return {A, half(A, B), half(A, C), r > 0 ? A : r < 0 ? B : meanOf({A, B, C, D})};
    }

    // The left column is A over C, and either is mixed with the other only where its rule finds an
    // edge. The right column is worked out separately.
    Block super() const {
        const u32 t0 =
            (C == B && A != D && H == C && C != F) || (G == C && D == C && H != A && C != I) ? half(C, A) : A;
        const u32 u0 =
            (A == D && C != B && G == A && A != O) || (A == H && B == A && G != C && A != M) ? half(C, A) : C;
        if (C == B || A == D) {
            // A single matching diagonal decides by itself: B if B and C match, A if A and D
            // match. Only if both match do the surroundings vote.
            const int r = A != D ? 1 : C != B ? -1 : votesForB();
            const u32 right = r > 0 ? B : r < 0 ? A : half(A, B);
            return {t0, right, u0, right};
        }
        const u32 u1 = B == D && D == N && C != O && D != M   ? meanOf({D, D, D, C})
                       : A == C && C == O && N != D && C != P ? meanOf({C, C, C, D})
                                                              : half(C, D);
        const u32 t1 = B == D && D == E && A != F && B != I   ? meanOf({B, B, B, A})
                       : A == C && C == F && E != B && A != J ? meanOf({B, A, A, A})
                                                              : half(A, B);
        return {t0, t1, u0, u1};
    }

    // The block covers A, B, C and D themselves, one output pixel for each, instead of enlarging A
    // alone.
    Block eagle() const {
        if (C == B && A != D)
            return {H == C || B == F ? half(C, half(C, A)) : half(A, B), C, C,
                    B == K || C == N ? half(C, half(C, D)) : half(C, D)};
        if (A == D && C != B)
            return {A, E == A || D == L ? half(A, half(A, B)) : half(A, B),
                    D == O || G == A ? half(A, half(A, C)) : half(C, D), A};
        // No diagonal matches, so each pixel keeps three quarters of itself and takes an eighth
        // from each of its two direct neighbours.
        if (A != D)
            return {meanOf({A, A, A, half(C, B)}), meanOf({B, B, B, half(A, D)}), meanOf({C, C, C, half(A, D)}),
                    meanOf({D, D, D, half(C, B)})};
        // Both diagonals match. The winning colour keeps its two places pure and the other two are
        // mixed, while a draw leaves all four as they are.
        if (votesForB() > 0)
            return {half(A, B), C, C, half(A, B)};
        return votesForB() < 0 ? Block{A, half(A, B), half(A, B), A} : Block{A, C, C, A};
    }
};

struct Magnifier {
    const char* name;
    FrameFilterFn at16, at32;
    int scale;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    Block (*model)(Spot);
};

const Magnifier kMagnifiers[] = {
    {"Simple2x", filterSimple2x16, filterSimple2x32, 2, simple<2>},
    {"Simple3x", filterSimple3x16, filterSimple3x32, 3, simple<3>},
    {"Simple4x", filterSimple4x16, filterSimple4x32, 4, simple<4>},
    {"Pixelate", filterPixelate16, filterPixelate32, 2, pixelate},
    {"Scanlines", filterScanlines16, filterScanlines32, 2, scanlines},
    {"TvMode", filterTvMode16, filterTvMode32, 2, tvMode},
    {"Bilinear", filterBilinear16, filterBilinear32, 2, bilinear<false>},
    {"BilinearPlus", filterBilinearPlus16, filterBilinearPlus32, 2, bilinear<true>},
    {"Scale2x", filterScale2x16, filterScale2x32, 2, scale2x},
    {"2xSaI", filter2xSaI16, filter2xSaI32, 2, [](Spot p) { return Sai{p}.plain(); }},
    {"Super2xSaI", filterSuper2xSaI16, filterSuper2xSaI32, 2, [](Spot p) { return Sai{p}.super(); }},
    {"SuperEagle", filterSuperEagle16, filterSuperEagle32, 2, [](Spot p) { return Sai{p}.eagle(); }},
};

Picture modelled(const Magnifier& magnifier, const Picture& source) {
    const int scale = magnifier.scale;
    std::vector<Block> blocks;
    for (int i = 0; i < source.width * source.height; ++i)
        blocks.push_back(magnifier.model({source, i % source.width, i / source.width}));
    // At scale 3 and a width of 10, output pixel (7, 4) comes from block 4 / 3 * 10 + 7 / 3 = 12,
    // entry 1 * 3 + 1 = 4.
    return Picture::of({scale * source.width, scale * source.height}, [&](int x, int y) {
        return blocks[y / scale * source.width + x / scale][y % scale * scale + x % scale];
    });
}

class Magnifiers : public testing::TestWithParam<Magnifier> {};

TEST_P(Magnifiers, EqualTheirModelInEveryFormatAndSize) {
    const std::pair<OutputFormat, PictureSize> cases[] = {{kFormat565, kBorderedPicture},
                                                          {kFormat555, kGbPicture},
                                                          {kFormat32, kBorderedPicture},
                                                          {kFormat32RedLowest, kGbaPicture}};
    for (const auto& [format, size] : cases) {
        useFormat(format);
        // The palette is drawn from the channels of the current format, so the format has to be
        // set first.
        const Picture source = Picture::random(size, format.redShift);
        const FrameFilterFn filter = format.depth == 16 ? GetParam().at16 : GetParam().at32;
        EXPECT_TRUE(samePictures(filtered(filter, GetParam().scale, source), modelled(GetParam(), source)))
            << "with red at bit " << format.redShift;
    }
}

INSTANTIATE_TEST_SUITE_P(Each, Magnifiers, testing::ValuesIn(kMagnifiers),
                         [](const auto& each) { return each.param.name; });

TEST(PixelFormat, OnlyKnownFormatsChangeTheMasks) {
    const auto masks = [] {
        return std::array{filterColorMask, filterLowPixelMask, filterQuarterColorMask, filterQuarterLowPixelMask,
                          filterLowBitsMask};
    };
    // 0x7BDE is 0x7FFF without the lowest bit of each channel and 0x739C without the lowest two.
    // Four of the masks hold two pixels side by side.
    constexpr std::array<u32, 5> kMasks555{0x7BDE7BDE, 0x04210421, 0x739C739C, 0x0C630C63, 0x0421};
    useFormat(kFormat555);
    // A refused call must leave the masks as they were, whether the format number or the depth is
    // the unknown part.
    EXPECT_FALSE(filterInitPixelFormat(888));
    hostColorDepth = 24;
    EXPECT_FALSE(filterInitPixelFormat(565));
    EXPECT_EQ(masks(), kMasks555);
}

TEST(PixelFormat, TheMasksFollowTheDetourThrough565AndBack) {
    useFormat(kFormat32RedLowest);
    filterBeginForce565();
    EXPECT_EQ(currentOutputFormat(), kFormat565);
    // The surface keeps the display's format throughout, which is what lets a filter read 565 and
    // write 32 bits.
    EXPECT_EQ(surfaceFormat(), kFormat32RedLowest);
    EXPECT_EQ(filterColorMask, 0xF7DEF7DE);

    filterEndForce565();
    EXPECT_EQ(currentOutputFormat(), kFormat32RedLowest);
    EXPECT_EQ(filterColorMask, 0x00FEFEFE);
}

}  // namespace
