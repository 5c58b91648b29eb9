// The HQ and LQ filters: their fixed rows, their symmetry, and what they are for.
#include "filters/pixel_format.h"
#include "picture.h"

namespace {

struct Smoother {
    const char* name;
    FrameFilterFn filter;
    int scale;
    OutputFormat display;

    // For the 3x and 4x filters the source is drawn in 565 even if the display has 32 bits.
    // Pictures must be built after this call, since their colours follow the current format.
    void choose() const {
        useFormat(display);
        if (scale > 2)
            filterBeginForce565();
    }
    Picture operator()(const Picture& source) const { return filtered(filter, scale, source); }
};

// The order matters, as tests pick rows by position: the first five are the 2x filters, the first
// two of them Lq, and 5 to 8 are Hq3x and Hq4x, each at 565 and then at 32 bits.
const Smoother kSmoothers[] = {
    {"Lq2x565", filterLq2x16, 2, kFormat565}, {"Lq2x32", filterLq2x32, 2, kFormat32},
    {"Hq2x565", filterHq2x16, 2, kFormat565}, {"Hq2x555", filterHq2x16, 2, kFormat555},
    {"Hq2x32", filterHq2x32, 2, kFormat32},   {"Hq3x565", filterHq3x16, 3, kFormat565},
    {"Hq3x32", filterHq3x32, 3, kFormat32},   {"Hq4x565", filterHq4x16, 4, kFormat565},
    {"Hq4x32", filterHq4x32, 4, kFormat32},
};

// In the format that the machines draw in, from five bits a channel.
u32 rgb(u32 red, u32 green, u32 blue) {
    return red << hostRedShift | green << hostGreenShift | blue << hostBlueShift;
}

// What an unmixed source pixel looks like in the output. During the 565 detour each channel moves
// to the top of its byte and the low bits stay zero, so 0xFFFF becomes 0xF8FCF8.
u32 onSurface(u32 p) {
    return filterForce565 ? (p & 0xF800) << 8 | (p & 0x07E0) << 5 | (p & 0x1F) << 3 : p;
}

// The output for the middle of nine pixels.
std::vector<u32> middleBlock(const Smoother& smoother, const std::vector<u32>& window) {
    // The block of source pixel (1, 1) begins at (scale, scale) in the output, and comes back in
    // reading order.
    const Picture output = smoother({3, 3, window});
    const int scale = smoother.scale;
    return Picture::of({scale, scale}, [&](int x, int y) { return output.at(scale + x, scale + y); }).pixels;
}

// A grey pixel among neighbours that are other greys, or reds where the pattern has a bit.
std::vector<u32> windowOf(int pattern) {
    // Bits 0 to 7 number the neighbours in reading order without the middle. Each gets its own
    // shade, so that a mix shows which neighbours went into it.
    std::vector<u32> window;
    for (u32 bit = 0; bit < 8; ++bit)
        window.push_back(pattern >> bit & 1 ? rgb(20 + bit, bit, bit) : rgb(8 + bit, 8 + bit, 8 + bit));
    // The insertion moves bits 4 to 7 to places 5 to 8. Pattern 10, bits 1 and 3, thus makes the
    // pixels above and to the left red.
    window.insert(window.begin() + 4, rgb(12, 11, 12));
    return window;
}

Picture mirrored(const Picture& p) {
    return Picture::of({p.width, p.height}, [&](int x, int y) { return p.at(p.width - 1 - x, y); });
}

// A quarter turn clockwise: the top left pixel lands at x = p.height - 1, y = 0. Together with the
// mirror image it generates all eight symmetries of a square.
Picture rotated(const Picture& p) {
    return Picture::of({p.height, p.width}, [&](int x, int y) { return p.at(y, p.height - 1 - x); });
}

class Smoothers : public testing::TestWithParam<Smoother> {
protected:
    Smoothers() { smoother.choose(); }
    const Smoother& smoother = GetParam();
};

// Each of the 256 patterns lies in the picture sixteen times, its foreign sides in every combination of two colours.
TEST_P(Smoothers, AreSymmetricForEveryPattern) {
    // Lq takes any two unequal colours for different, so slight shades would turn like neighbours
    // into foreign ones. Its picture has none.
    const bool exact = smoother.filter == filterLq2x16 || smoother.filter == filterLq2x32;
    const Picture source = Picture::of({192, 192}, [&](int x, int y) {
        // 64 by 64 tiles of 3 by 3 pixels make 4096 numbers. The low eight bits of a number are
        // the pattern, and bits 8 to 11 choose red or blue for the sides, which are the odd places
        // 1, 3, 5 and 7.
        const int tile = y / 3 * 64 + x / 3, place = y % 3 * 3 + x % 3;
        const bool foreign = place != 4 && tile >> (place - (place > 4)) & 1;
        const u32 shade = exact ? 0 : place * 5 % 7;
        if (!foreign)
            return rgb(10 + shade, 10 + shade, 10 + shade);
        return place % 2 && tile >> (8 + place / 2) & 1 ? rgb(shade, shade, 24 + shade) : rgb(24 + shade, shade, shade);
    });
    const Picture output = smoother(source);
    EXPECT_TRUE(samePictures(smoother(mirrored(source)), mirrored(output)));
    EXPECT_TRUE(samePictures(smoother(rotated(source)), rotated(output)));
}

// Along a band the filters repeat the previous block. Turned upright, the same picture gets no such help.
TEST_P(Smoothers, DrawHorizontalBandsAsTheyDrawVerticalOnes) {
    // Rows 0 to 7 have runs of three pixels and rows 24 to 31 runs of six, shifted by one pixel
    // every four rows. Patch columns from 24 on do not exist and read as black.
    const Picture patches = Picture::random({24, 32}, 3);
    const Picture source =
        Picture::of({96, 32}, [&](int x, int y) { return patches.at((x + y / 4) / (3 + y / 8), y); });
    EXPECT_TRUE(samePictures(smoother(rotated(source)), rotated(smoother(source))));
}

TEST_P(Smoothers, IgnoreTheCornersWhileTheSidesAreAlike) {
    for (int pattern = 0; pattern < 256; ++pattern) {
        // These bits are the four sides, so only the 16 patterns with nothing but foreign corners
        // are left.
        if (pattern & 0b0101'1010)
            continue;
        std::vector<u32> window = windowOf(pattern);
        EXPECT_EQ(middleBlock(smoother, window), middleBlock(smoother, windowOf(0))) << pattern;

        // With sides exactly like the middle there is nothing to mix in, whatever the corners
        // hold.
        window[1] = window[3] = window[5] = window[7] = window[4];
        EXPECT_THAT(middleBlock(smoother, window), testing::Each(onSurface(window[4]))) << pattern;
    }
}

TEST_P(Smoothers, KeepStraightEdgesSharpUpToThePicturesBorder) {
    for (const PictureSize size : {kGbaPicture, kGbPicture, kBorderedPicture}) {
        // Row 0 is itself a stripe. The expected output is plain repetition, so anything mixed in
        // from beyond the left or right border would show in the outermost columns.
        const auto stripe = [](int y) { return y % 5 < 1 ? rgb(31, 31, 31) : rgb(9, 3, 27); };
        const int scale = smoother.scale;
        const Picture expected = Picture::of({scale * size.width, scale * size.height},
                                             [&](int, int y) { return onSurface(stripe(y / scale)); });
        EXPECT_TRUE(samePictures(smoother(Picture::of(size, [&](int, int y) { return stripe(y); })), expected));
    }
}

// The amount of blue in an output column says where the edge is. Plain blocks stray from the slope by a quarter of a
// pixel or more.
TEST_P(Smoothers, TurnAStaircaseIntoASlope) {
    const int scale = smoother.scale;
    for (const int tread : {1, 2}) {
        // The other colour is zero, so dividing a pixel by the all-blue one at (0, 0) gives its
        // share of blue in any format.
        const Picture output =
            smoother(Picture::of({24, 32}, [&](int x, int y) { return y < 4 + x / tread ? rgb(0, 0, 31) : 0; }));
        // The outer four source columns on each side are left out. At 2x with a tread of 1, the
        // slope passes column 8 at a depth of 3.5 + 8.5 / 2 = 7.75, where plain blocks would give
        // 8.
        for (int x = 4 * scale; x < 20 * scale; ++x) {
            double depth = 0;
            for (int y = 0; y < output.height; ++y)
                depth += static_cast<double>(output.at(x, y)) / output.at(0, 0) / scale;
            EXPECT_NEAR(depth, 3.5 + (x + 0.5) / scale / tread, 0.125) << "column " << x << " of tread " << tread;
        }
    }
}

TEST_P(Smoothers, LeaveDitheringAlone) {
    // All four sides differ from the middle and equal one another, so each corner taken alone
    // looks like a diagonal edge to be rounded.
    const u32 a = rgb(30, 2, 2), b = rgb(2, 2, 30);
    EXPECT_THAT(middleBlock(smoother, {a, b, a, b, a, b, a, b, a}), testing::Each(onSurface(a)));
}

INSTANTIATE_TEST_SUITE_P(Each, Smoothers, testing::ValuesIn(kSmoothers),
                         [](const auto& each) { return each.param.name; });

TEST(Hq, TheFixedRowsAt2xHold) {
    for (const Smoother& smoother : std::span(kSmoothers).first(5)) {
        SCOPED_TRACE(smoother.name);
        smoother.choose();
        const bool exact = smoother.filter == filterLq2x16 || smoother.filter == filterLq2x32;
        std::vector<u32> c;
        // Lq needs exact equality, so for it the like neighbours become the middle colour itself
        // and the foreign ones a single red.
        const auto with = [&](int pattern) {
            c = windowOf(pattern);
            for (int bit = 0; exact && bit < 8; ++bit)
                c[bit + (bit > 3)] = pattern >> bit & 1 ? rgb(29, 1, 1) : c[4];
        };
        // Both mixes read `c` when they are called, so they also see the later change of c[3].
        const auto i31 = [&](int a) { return meanOf({c[4], c[4], c[4], c[a]}); };
        const auto i211 = [&](int a, int b) { return meanOf({c[4], c[4], c[a], c[b]}); };

        with(0);
        EXPECT_THAT(middleBlock(smoother, c), testing::ElementsAre(i211(1, 3), i211(1, 5), i211(3, 7), i211(5, 7)));
        with(2);
        EXPECT_THAT(middleBlock(smoother, c), testing::ElementsAre(i31(0), i31(2), i211(3, 7), i211(5, 7)));
        with(10);
        EXPECT_THAT(middleBlock(smoother, c), testing::ElementsAre(i211(1, 3), i31(2), i31(6), i211(5, 7)));
        // The sides above and to the left no longer resemble each other, so no edge runs across
        // the top left corner, and it falls back from mixing with both to mixing with c[0].
        c[3] = rgb(0, 0, 31);
        EXPECT_THAT(middleBlock(smoother, c), testing::ElementsAre(i31(0), i31(2), i31(6), i211(5, 7)));
    }
}

// A pixel blends with a neighbour that is like it, and not with one that differs.
TEST(Hq, ColoursDifferJustBeyondTheLimitsOfBrightnessAndHue) {
    const struct {
        u32 red, green, blue;
        bool differs;
    } cases[] = {{8, 8, 8, false}, {8, 9, 8, true}, {4, 2, 1, false}, {4, 2, 0, true}, {0, 2, 4, true},
                 {0, 3, 0, false}, {0, 4, 1, true}, {3, 0, 3, false}, {4, 0, 3, true}};
    for (const Smoother& smoother : std::span(kSmoothers).subspan(2)) {
        smoother.choose();
        for (const auto& each : cases) {
            // No channel goes below zero, as the largest difference is 9 of 15, so the subtraction
            // never borrows from the next channel.
            const u32 own = rgb(15, 15, 15), other = own - rgb(each.red, each.green, each.blue);
            // The row above is `other`. If it counts as like, it is mixed in and the corner
            // changes; if it counts as different, the straight edge stays sharp and the corner
            // keeps `own`.
            const u32 corner = middleBlock(smoother, {other, other, other, own, own, own, own, own, own})[0];
            EXPECT_EQ(corner == onSurface(own), each.differs)
                << smoother.name << " " << each.red << each.green << each.blue;
        }
    }
}

TEST(Hq, TheLowestBitsMatterToLqOnly) {
    useFormat(kFormat565);
    // Green 33 and 32, one step apart. Lq sees an edge and keeps a, while Hq mixes (33 + 33 + 32 +
    // 33) / 4, which is 32 after truncation and so b.
    constexpr u32 a = 0x0420, b = 0x0400;
    const std::vector<u32> edge{b, b, b, a, a, a, a, a, a};
    EXPECT_EQ(middleBlock(kSmoothers[0], edge)[0], a);
    EXPECT_EQ(middleBlock(kSmoothers[2], edge)[0], b);
}

TEST(Hq, The565MixesOfQuartersAreHalvedAndTheRestExact) {
    const Smoother& hq3x = kSmoothers[5];
    hq3x.choose();
    // 0x0821 is one step in each 565 channel. For red, 9 and 11 give 4 + 5 + 1 = 10, and with an
    // own value of 12 the corner becomes 6 + 5 = 11.
    const auto raised = [](u32 a, u32 b) { return sumOfHalves(a, b) + 0x0821; };
    const std::vector<u32> c = windowOf(0);
    // The second value changes whether each channel is odd, and so where the halves lose a bit.
    for (const u32 own : {c[4], c[4] + 0x0821, c[4] + 0x1000}) {
        std::vector<u32> window = c;
        window[4] = own;
        const std::vector<u32> block = middleBlock(hq3x, window);
        EXPECT_EQ(block[0], sumOfHalves(own, raised(c[1], c[3])));
        EXPECT_EQ(block[1], sumOfHalves(own, raised(own, c[1])));
        EXPECT_EQ(block[4], own);
        EXPECT_EQ(middleBlock(kSmoothers[7], window)[1], meanOf({own, own, own, own, own, c[1], c[1], c[3]}));
    }
}

TEST(Hq, WideOutputPutsRedWhereTheDisplayWantsIt) {
    for (const Smoother& smoother : {kSmoothers[6], kSmoothers[8]}) {
        smoother.choose();
        const Picture source = Picture::random(kGbaPicture, 7);
        // This runs with red in the high byte. The source is 565 for both runs, so only the output
        // has to have red and blue swapped.
        Picture expected = smoother(source);
        for (u32& p : expected.pixels)
            p = (p & 0xFF) << 16 | (p & 0xFF00) | p >> 16;

        // useFormat ends the 565 detour, so it has to begin again before the filter runs.
        useFormat(kFormat32RedLowest);
        filterBeginForce565();
        EXPECT_TRUE(samePictures(smoother(source), expected));
    }
}

}  // namespace
