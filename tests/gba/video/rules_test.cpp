// The picture unit's limits and oddities, against figures worked out by hand.

#include "screen.h"

#include <algorithm>

namespace {

using testing::Each;
using testing::ElementsAre;

constexpr u16 kRed = 0x001F, kGreen = 0x03E0, kBlue = 0x7C00, kWhite = 0x7FFF;

// Tile 1 of the backgrounds and every sprite tile but the first are solid colour 1. Sprite bank 0 is red and bank 1
// green; BG0 is blue all over, and the backdrop black.
class VideoRules : public Screen {
protected:
    VideoRules() {
        std::fill(&gbaVramRegion[0x20], &gbaVramRegion[0x40], 0x11);
        std::fill(&gbaVramRegion[0x10020], &gbaVramRegion[0x18000], 0x11);
        for (u32 entry = 0; entry < 32 * 32; ++entry)
            gbaVramRegion.write<u16>(0x800 + 2 * entry, 1);
        setColor(1, kBlue);
        setColor(256 + 1, kRed);
        setColor(256 + 17, kGreen);
        write(io::BG0CNT, 0x0101);
    }

    static std::vector<u16> pixels(int line, int x, int count) {
        const PixelModel::Colors colors = draw(line);
        return {&colors[x], &colors[x] + count};
    }
};

TEST_F(VideoRules, SpritesStopWhenTheLineRunsOutOfCycles) {
    const struct {
        u16 dispcnt;
        int spritesBefore;
        int pixelsDrawn;
    } cases[] = {{0, 3, 128}, {0, 4, 76}, {kFreeHBlank, 3, 73}, {kFreeHBlank, 4, 0}};

    // Double-size fields of 128 pixels, under a matrix of zeros that fills them with one texel.
    for (const auto& row : cases) {
        for (int entry = 0; entry < 5; ++entry)
            setSprite(entry, entry <= row.spritesBefore ? 0x300 : 0x200, 0xC000 | 200, 1);
        setSprite(row.spritesBefore, 0x300, 0xC000, 0x1001);
        write(io::DISPCNT, kSprites | row.dispcnt);
        EXPECT_EQ(std::ranges::count(draw(0), kGreen), row.pixelsDrawn);
    }
}

TEST_F(VideoRules, SpritesWrapRoundTheLeftAndTheTop) {
    setSprite(0, 0x8000 | 200, 0xC000 | 484, 1);  // 32 x 64
    write(io::DISPCNT, kSprites);
    EXPECT_THAT(pixels(7, 0, 5), ElementsAre(kRed, kRed, kRed, kRed, 0));
    EXPECT_THAT(draw(8), Each(0));
}

TEST_F(VideoRules, ATransparentTexelLendsItsPriorityToTheSpriteBeneath) {
    setSprite(0, 0, 0, 0x0801);  // behind BG0
    setSprite(1, 0, 2, 0x0000);  // in front of it, but all holes
    write(io::DISPCNT, kSprites | kBg0);
    EXPECT_THAT(pixels(0, 0, 4), ElementsAre(kBlue, kBlue, kRed, kRed));
}

TEST_F(VideoRules, AMosaicBlockThatBeginsLeftOfTheScreenShowsItsOwnTexel) {
    setSprite(0, 0x1000, 100, 1);  // leaves the shared counter in the middle of a block of three
    setSprite(1, 0x1000, 508, 0x1001);
    write({{io::MOSAIC, 0x0200}, {io::DISPCNT, kSprites}});
    EXPECT_THAT(pixels(0, 0, 5), ElementsAre(kGreen, kGreen, kGreen, kGreen, 0));
}

TEST_F(VideoRules, EffectsRoundDownAndSaturate) {
    const struct {
        u16 bldmod, colev, coley, expected;
    } cases[] = {
        {0x2041, 0x0808, 0, 0x7DEF}, {0x2041, 0x1F1F, 0, kWhite}, {0x0041, 0x0808, 0, kBlue}, {0x0081, 0, 8, 0x7DEF},
        {0x0081, 0, 31, kWhite},     {0x00C1, 0, 8, 0x4000},      {0x00C1, 0, 16, 0},         {0x00C2, 0, 16, kBlue},
    };
    setColor(0, kWhite);
    write(io::DISPCNT, kBg0);
    for (const auto& row : cases) {
        write({{io::BLDMOD, row.bldmod}, {io::COLEV, row.colev}, {io::COLEY, row.coley}});
        EXPECT_EQ(draw(0)[0], row.expected) << std::hex << row.bldmod;
    }
}

TEST_F(VideoRules, WindowLinesWrapOrStayOpen) {
    const struct {
        u16 win0v;
        int linesInside;
    } cases[] = {{0x0A14, 10}, {0x960A, 20}, {0x6464, 0}, {0xE7E7, 0}, {0xE8E8, 160}};
    write({{io::WIN0H, 0x00F0}, {io::WININ, 1}, {io::DISPCNT, kBg0 | kWin0}});
    for (const auto& row : cases) {
        write(io::WIN0V, row.win0v);
        int linesInside = 0;
        for (int line = 0; line < 160; ++line)
            linesInside += draw(line)[0] == kBlue;
        EXPECT_EQ(linesInside, row.linesInside) << std::hex << row.win0v;
    }
}

TEST_F(VideoRules, ModesSixAndSevenGoOnDrawingInTheModeBefore) {
    write({{io::DISPCNT, kBg0}, {io::DISPCNT, 6 | kBg0}});
    EXPECT_THAT(draw(0), Each(kBlue));
    write(io::DISPCNT, 7);
    EXPECT_THAT(draw(1), Each(0)) << "a background that is off leaves nothing behind";
    write({{io::DISPCNT, 2 | kBg0}, {io::DISPCNT, 7 | kBg0}});
    EXPECT_THAT(draw(2), Each(0));
}

TEST_F(VideoRules, SwitchingTheOnlyWindowOffShowsAllLayersAtOnce) {
    write(io::DISPCNT, kBg0 | kWin0);
    EXPECT_THAT(draw(0), Each(0));
    layerToggleMask &= ~kWin0;
    gbaApplyLayerSwitches();
    EXPECT_THAT(draw(1), Each(kBlue));
}

}  // namespace
