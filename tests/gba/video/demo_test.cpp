// The demo cartridge on the whole machine.

#include "common/screenshot.h"
#include "gba/machine.h"

#include <set>

namespace {

class Demo : public AdvanceTest {
protected:
    // Starts the cartridge anew each time and runs it for the same 90 frames, so two pictures can
    // differ only through the buttons held.
    static RgbPicture pictureAfterHolding(JoypadBits buttons) {
        startCartridge("demo.gba");
        headlessHost.pads[0] = buttons;
        runFrames(90);
        return captureFrame(240, 160);
    }

    static RgbPicture columns(const RgbPicture& picture, int x, int width) {
        RgbPicture part(width, picture.height);
        for (int y = 0; y < picture.height; ++y)
            std::copy_n(picture.pixel(x, y), 3 * width, part.pixel(0, y));
        return part;
    }
};

TEST_F(Demo, DrawsASkyThatChangesFromLineToLineAndMoves) {
    const RgbPicture picture = pictureAfterHolding(0);
    std::set<int> blues;
    // One column is enough, as the colour is expected to change from line to line: more than five
    // shades of blue among the top 60 lines.
    for (int y = 0; y < 60; ++y)
        blues.insert(picture.pixel(0, y)[2]);
    EXPECT_GT(blues.size(), 5u);

    runFrames(2);
    EXPECT_FALSE(captureFrame(240, 160) == picture);
    EXPECT_TRUE(headlessHost.errors.empty());
}

TEST_F(Demo, ThePadMovesTheBalloonAndNothingElse) {
    const RgbPicture still = pictureAfterHolding(0);
    const RgbPicture steered = pictureAfterHolding(joypad::Left);
    EXPECT_FALSE(columns(steered, 0, 64) == columns(still, 0, 64));
    // The balloon must keep out of columns 120 to 179 in both runs. Anything else that moves there
    // has to be at the same place, whatever the pad does.
    EXPECT_TRUE(columns(steered, 120, 60) == columns(still, 120, 60));
}

}  // namespace
