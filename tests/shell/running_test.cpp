// When the game runs, and in what window.
#include "common/run_settings.h"
#include "shell/display/display.h"
#include "shell/mode_geometry.h"
#include "support/shell_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

namespace {

// Listens to the running game as a frame listener, so that a test can count frames and act from
// inside one of them.
class Running : public ShellFixture, protected IUpdateListener {
protected:
    void play(std::string_view preferences = {}) {
        start(preferences);
        openGame("keepsake.gba");
        tmb->addFrameListener(this);
    }

    void Refresh() override {
        ++frames;
        // The callback is emptied before it is called, so it runs once even if it causes further
        // frames, and a test can tell from the empty callback that it ran.
        if (onFrame)
            std::exchange(onFrame, {})();
    }

    // Lets the real event loop go round a few times, and gives the frames that ran meanwhile.
    int framesInEventLoop() {
        const int before = frames;
        QEventLoop loop;
        QTimer turns;
        // A timer of 0 ms fires once in each turn of the loop. The counter starts at 5, so the
        // fifth timeout quits.
        QObject::connect(&turns, &QTimer::timeout, [&, left = 5]() mutable { --left > 0 ? void() : loop.quit(); });
        turns.start(0);
        loop.exec();
        return frames - before;
    }

    int frames = 0;
    std::function<void()> onFrame;
};

TEST_F(Running, TheEventLoopRunsTheGameUnlessSomethingStandsInTheWay) {
    play();
    EXPECT_GT(framesInEventLoop(), 0);

    // The handler is set before exec, which blocks in an event loop of its own until the dialog is
    // accepted.
    onDialog<QDialog>([&](QDialog& dialog) {
        EXPECT_EQ(framesInEventLoop(), 0) << "under a modal dialog";
        dialog.accept();
    });
    QDialog(tmb->mainWindow.get()).exec();
    EXPECT_GT(framesInEventLoop(), 0);

    QMenu menu(tmb->mainWindow.get());
    menu.addAction("item");
    // Unlike exec, popup returns at once, so the test can turn the event loop while the menu is
    // open.
    menu.popup({});
    EXPECT_EQ(framesInEventLoop(), 0) << "under a menu";
    menu.close();

    tmb->emulationPaused = true;
    EXPECT_FALSE(tmb->OnIdle());
    tmb->emulationPaused = false;
    EXPECT_GT(framesInEventLoop(), 0);
}

TEST_F(Running, NothingReachesAMachineThatIsInsideItsRunCall) {
    play();
    tmb->hooks.runCommand = [](Command) { ADD_FAILURE() << "a command ran"; };
    // Refresh is called from within the machine's run call, so this nested event loop must not run
    // the machine again. The command must be dropped and the window must refuse to close, or the
    // game would go away under its own call.
    onFrame = [&] {
        EXPECT_EQ(framesInEventLoop(), 0);
        tmb->mainWindow->sendCommand(Command::FileClose);
        EXPECT_FALSE(tmb->mainWindow->close());
    };
    runFrames(2);
    // An empty callback proves that the checks above were made.
    EXPECT_FALSE(onFrame);
    EXPECT_TRUE(emulationActive);
}

TEST_F(Running, ASingleStepIsOneFrameAndARepaintIsNone) {
    play();
    runFrames(3);
    frames = tmb->drawnFrameCount = 0;
    tmb->stepOneFrame = true;
    runFrames(10);
    EXPECT_TRUE(tmb->emulationPaused);
    EXPECT_LE(frames, 1);

    // A repaint reaches the frame listeners once but leaves drawnFrameCount alone, so it does not
    // raise the measured frame rate.
    frames = tmb->drawnFrameCount = 0;
    tmb->repaint();
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(tmb->drawnFrameCount, 0);
}

TEST_F(Running, RestoringEndsOnlyThePauseThatMinimisingBegan) {
    play();
    // The first pass has the pause begun by minimising, which restoring must end. In the second
    // the user paused first, and that pause must outlive both the restoring and the resize.
    for (const bool pausedByUser : {false, true}) {
        tmb->emulationPaused = pausedByUser;
        tmb->mainWindow->showMinimized();
        EXPECT_TRUE(tmb->emulationPaused);
        tmb->mainWindow->showNormal();
        tmb->mainWindow->resize(300, 300);
        EXPECT_EQ(tmb->emulationPaused, pausedByUser);
    }
}

TEST_F(Running, TheTitleShowsTheSpeedInAWindow) {
    play("showSpeed=2\nframeSkip=1");
    hostSpeedPercent = 99;
    tmb->drawnFrameCount = 30;
    hostSpeedMeasured();
    // Inside the brackets stand the frame skip, 1, and the drawnFrameCount set above, 30.
    EXPECT_EQ(tmb->mainWindow->windowTitle().toStdString(), "Tamberlin- 99%(1, 30 fps)");
}

TEST_F(Running, TheRewindRingFillsWhileTheGameRuns) {
    play("rewindTimer=1");
    // At 60 frames a second and an interval of one second, states fall due at frames 60 and 120;
    // the next would come at 180.
    runFrames(140);
    EXPECT_EQ(tmb->rewindRing.filled(), 2);
    EXPECT_TRUE(tmb->rewindRing.stepBack(tmb->coreDriver));
    // The step back left one state, so opening the game again is what empties the ring. An old
    // state must not be loaded into a newly started game.
    openGame("keepsake.gba");
    EXPECT_EQ(tmb->rewindRing.filled(), 0);
}

// A window of the program's own, a viewer or a dialog, keeps the game running; only leaving the program pauses it.
TEST_F(Running, PauseWhenInactiveCountsTheProgramsOwnWindowsAsActive) {
    play("pauseWhenInactive=1");
    QWidget viewer;
    viewer.show();
    viewer.activateWindow();
    // The window system activates a window in its own time, so the test waits before it counts
    // frames.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.isActiveWindow(); }));
    EXPECT_GT(framesInEventLoop(), 0);

    emit qApp->focusWindowChanged(nullptr);  // as another program takes the keyboard
    EXPECT_EQ(framesInEventLoop(), 0);
}

TEST_F(Running, ToggleMenuEntersTheLastFullScreenModeWithItsSizeAndThenHidesTheMenu) {
    play("video=0\nwindowX=50\nwindowY=60");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tmb->mainWindow.get()));  // a window not yet shown takes its size later
    tmb->toggleMenu();
    EXPECT_TRUE(tmb->mainWindow->isFullScreen());
    // The default full screen is 1024 by 768, where a 240 by 160 picture fits four times: 960 by
    // 640, with (1024 - 960) / 2 = 32 at the left and (768 - 640) / 2 = 64 above.
    EXPECT_EQ(tmb->destinationRect, QRect(32, 64, 960, 640));
    EXPECT_EQ(storedSetting("video"), "7");

    tmb->toggleMenu();
    EXPECT_FALSE(tmb->mainWindow->mainMenu().isVisible());

    tmb->applyVideoMode(VideoMode::Window2x);
    EXPECT_TRUE(tmb->mainWindow->mainMenu().isVisible());
    EXPECT_FALSE(tmb->mainWindow->isFullScreen());
    // Going straight to another window size does not change this: it still names the mode that
    // full screen was entered from.
    EXPECT_EQ(tmb->lastWindowedMode, VideoMode::Window1x);

    // A QPointer turns null when its widget is destroyed, so the check below shows that a new
    // window size keeps the same display widget.
    const QPointer display = tmb->activeDisplay->widget();
    tmb->applyVideoMode(VideoMode::Window3x);
    ASSERT_TRUE(display);
    EXPECT_EQ(display->size(), QSize(720, 480));
}

TEST(ModeGeometry, AFullScreenPictureIsTheLargestWholeMultipleCentred) {
    const auto place = [](QSize screen, int maxScale, bool stretch) {
        VideoPreferences video;
        video.videoMode = VideoMode::FullCustom;
        video.fullScreenWidth = screen.width();
        video.fullScreenHeight = screen.height();
        video.fullScreenMaxScale = maxScale;
        video.stretchOn = stretch;
        return destinationRectFor(video, surfaceSizeFor(video, {240, 160}));
    };
    // 1000 / 240 and 700 / 160 both round down to 4, which leaves margins of 20 and 30. A maximum
    // scale of 0 sets no cap.
    EXPECT_EQ(place({1000, 700}, 0, false), QRect(20, 30, 960, 640));
    EXPECT_EQ(place({1000, 700}, 3, false), QRect(140, 110, 720, 480));
    // Stretching fills the screen and overrides the cap of 3.
    EXPECT_EQ(place({1000, 700}, 3, true), QRect(0, 0, 1000, 700));
    // No whole multiple fits here, and the scale stays at 1 rather than falling to 0.
    EXPECT_EQ(place({200, 100}, 0, false).size(), QSize(240, 160));
}

}  // namespace
