/*
 * Chooses pixel filters by number and checks what the chooser leaves in the shared state: filter
 * function, filtered size, colour formats, mask and blender. The later tests cover filters that
 * cannot be used, where the chooser has to fall back to the plain picture.
 */
#include "common/screenshot.h"
#include "filters/pixel_format.h"
#include "shell/display/display.h"
#include "shell/display/filter_chooser.h"
#include "shell/display/filtering_display.h"
#include "support/shell_fixture.h"

namespace {

class FilterChooser : public ShellFixture {
protected:
    static void choose(int number) {
        tmb->pixelFilterNumber = number;
        tmb->choosePixelFilter();
    }
};

TEST_F(FilterChooser, EachNumberHasItsScaleExceptWhereThereIsNoRoom) {
    start();
    // 18 and -1 name no filter and end up as 0 does, at 240 by 160 with no function.
    const std::pair<int, int> scales[] = {{0, 1},  {1, 2},  {4, 2},  {6, 2},  {13, 2}, {14, 3},
                                          {15, 3}, {16, 4}, {17, 4}, {18, 1}, {-1, 1}};
    for (const auto& [number, scale] : scales) {
        choose(number);
        EXPECT_EQ(QSize(tmb->filteredWidth, tmb->filteredHeight), QSize(240, 160) * scale) << number;
        EXPECT_EQ(tmb->pixelFilterFn != nullptr, scale > 1) << number;
    }
    // Hq4x would make a picture of 960 by 640, so these modes drop it and keep 32 bits.
    for (const VideoMode mode : {VideoMode::Window1x, VideoMode::Full320x240}) {
        tmb->videoMode = mode;
        choose(pixel_filter::Hq4x);
        EXPECT_EQ(tmb->pixelFilterFn, nullptr);
        EXPECT_EQ(hostColorDepth, 32);
    }
}

TEST_F(FilterChooser, MasksBlenderAndThePausedFrameFollowTheDetourThrough565) {
    start();
    openGame("test_card.gba");
    runFrames(30);
    // No frame is run after this one, so it has to be converted at each change of format. The
    // console's five bits a channel fit into 565, and nothing is lost on the way there and back.
    const Bytes frame = captureFrame(240, 160).pixels;
    tmb->blendMode = frame_blend::MotionBlur;

    choose(pixel_filter::Hq3x);
    EXPECT_EQ(currentOutputFormat(), kFormat565);
    EXPECT_EQ(surfaceFormat(), kFormat32);
    // Each half is 11110 111110 11110 in bits, a 565 pixel with the lowest bit of each channel
    // cleared; the mask for 32 bits below does the same to bytes.
    EXPECT_EQ(filterColorMask, 0xF7DEF7DE);
    EXPECT_EQ(tmb->pixelFilterFn, filterHq3x32);
    EXPECT_EQ(tmb->frameBlendFn, blendMotionBlur16);
    EXPECT_TRUE(captureFrame(240, 160).pixels == frame);

    choose(pixel_filter::Simple2x);
    EXPECT_EQ(currentOutputFormat(), kFormat32);
    EXPECT_EQ(filterColorMask, 0xFEFEFEu);
    EXPECT_EQ(tmb->pixelFilterFn, filterSimple2x32);
    EXPECT_EQ(tmb->frameBlendFn, blendMotionBlur32);
    EXPECT_TRUE(captureFrame(240, 160).pixels == frame);
}

TEST_F(FilterChooser, AMissingPlugInTurnsTheFilterOffWithoutAWord) {
    start("filter=5\npluginName=missing.rpi");
    // The stored number goes back to None as well, not only the function.
    EXPECT_EQ(tmb->pixelFilterNumber, pixel_filter::None);
    EXPECT_EQ(tmb->pixelFilterFn, nullptr);
    EXPECT_FALSE(filterForce565);
}

// Its card has no room for a magnified picture.
class SmallDisplay final : public FilteringDisplay {
public:
    bool openDisplay(QWidget*) override { return true; }
    void closeDisplay() override {}
    QWidget* widget() const override { return nullptr; }
    RenderMethod backEndKind() const override { return RenderMethod::OpenGL; }
    // The plain width of 240 passes, while the 960 of Hq4x is refused.
    bool setSourceSize(int width, int) override { return width <= 256; }

private:
    void pictureChanged() override {}
    void redraw() override {}
};

TEST_F(FilterChooser, ADisplayThatRefusesTheSizeGetsNoFilter) {
    start();
    tmb->activeDisplay = std::make_unique<SmallDisplay>();
    choose(pixel_filter::Hq4x);
    EXPECT_EQ(tmb->pixelFilterFn, nullptr);
    EXPECT_EQ(tmb->filteredWidth, 240);
    EXPECT_EQ(hostColorDepth, 32);
}

}  // namespace
