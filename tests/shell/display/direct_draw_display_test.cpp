/*
 * Grabs the display widget as an image and finds text written over the picture by comparing a grab
 * that has it with one that has not. Both tests begin in a window and then change to a full-screen
 * mode. They wait for the widget to grow past 480 pixels before measuring, as the change takes
 * effect through the event loop.
 */
#include "common/run_settings.h"
#include "shell/display/display.h"
#include "shell/display/picture_geometry.h"
#include "support/shell_fixture.h"

#include <QTest>
#include <QWidget>

namespace {

class DirectDrawDisplayTest : public ShellFixture {
protected:
    QImage shown() const { return tmb->activeDisplay->widget()->grab().toImage(); }

    // Where the message is written: what changes when it ends.
    QRect messageArea() {
        hostOnScreenMessage("Wrote state 1");
        runFrames(1);
        const QImage with = shown();
        tmb->screenMessageTick -= 3000;
        runFrames(1);
        const QImage without = shown();

        // Uniting an empty rectangle with a pixel gives that pixel, so two equal grabs leave the
        // area empty.
        QRect area;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    area |= QRect(x, y, 1, 1);
        return area;
    }
};

// A window shows the speed in its title instead.
TEST_F(DirectDrawDisplayTest, TheSpeedIsWrittenOverThePictureOnlyInFullScreen) {
    start("renderMethod=0\nvideo=1\nshowSpeed=0\nframeSkip=0\nautoFrameSkip=0");
    openGame("test_card.gba");
    // The picture must be the same in both grabs, or a change in it would pass for text.
    const auto speedIsWritten = [this] {
        tmb->showSpeedMode = ShowSpeed::None;
        runFrames(2);
        const QImage without = shown();
        tmb->showSpeedMode = ShowSpeed::Percentage;
        runFrames(1);
        return shown() != without;
    };
    EXPECT_FALSE(speedIsWritten());

    tmb->applyVideoMode(VideoMode::Full320x240);
    ASSERT_TRUE(QTest::qWaitFor([] { return tmb->activeDisplay->widget()->height() > 480; }));
    EXPECT_TRUE(speedIsWritten());
}

// A full-screen mode is a canvas of the mode's size, scaled to the screen with everything on it.
TEST_F(DirectDrawDisplayTest, TheMessageGrowsWithAFullScreenCanvasLikeThePicture) {
    start("renderMethod=0\nvideo=1\nshowSpeed=0\nframeSkip=0\nautoFrameSkip=0");
    openGame("test_card.gba");
    runFrames(2);
    const QRect windowed = messageArea();
    ASSERT_FALSE(windowed.isEmpty());
    // bottom() is the last row inside, hence the 1: in a widget 320 high, a message ending at row
    // 309 leaves a gap of 10.
    const int windowedGap = tmb->activeDisplay->widget()->height() - 1 - windowed.bottom();

    tmb->applyVideoMode(VideoMode::Full320x240);
    ASSERT_TRUE(QTest::qWaitFor([] { return tmb->activeDisplay->widget()->height() > 480; }));
    runFrames(2);
    const QSize screen = tmb->activeDisplay->widget()->size();
    const Canvas canvas = canvasOnScreen({tmb->fullScreenWidth, tmb->fullScreenHeight}, screen, false);
    // A 320 by 240 canvas shown 1080 high has a scale of 4.5.
    const double scale = static_cast<double>(canvas.place.height()) / canvas.size.height();
    ASSERT_GE(scale, 2);
    const QRect picture = canvas.map(tmb->destinationRect);
    const QRect full = messageArea();

    // The tolerance is one canvas pixel, which covers scale pixels of the screen.
    EXPECT_NEAR(full.height(), windowed.height() * scale, scale);
    EXPECT_NEAR(full.left() - picture.left(), windowed.left() * scale, scale);
    EXPECT_NEAR(picture.bottom() - full.bottom(), windowedGap * scale, scale);
}

}  // namespace
