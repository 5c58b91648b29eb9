// The speed itself is the benchmarks' business. These only ask that the game is held back, which no load can undo.
#include "common/sound_settings.h"
#include "shell/audio/queued_sound.h"
#include "shell/log.h"
#include "support/shell_fixture.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

class SoundOutput : public ShellFixture {
protected:
    // The variable belongs to the whole process. A test that names a driver that does not exist
    // would otherwise leave later tests without a device.
    ~SoundOutput() override { qputenv("SDL_AUDIODRIVER", "dummy"); }

    static void submit(int blocks) {
        while (blocks--)
            tmb->activeSound->submitSamples();
    }

    static void openAndPlay() {
        ASSERT_TRUE(hostOpenSoundOutput());
        tmb->activeSound->playOutput();
        soundOutputPaused = false;
    }
};

TEST_F(SoundOutput, BlocksWaitForRoomInEitherBackEnd) {
    // The second entry names a device that does not exist, and opening must succeed all the same.
    for (const char* settings : {"audioAPI=0", "audioAPI=1\noalDevice=No such device"}) {
        start(std::string("synchronize=1\nsoundQuality=2\n") + settings);
        QElapsedTimer timer;
        timer.start();
        openAndPlay();
        // 1468 bytes are 367 samples of 16-bit stereo, a sixtieth of a second at 22050 Hz. Thirty
        // such blocks last about half a second, and the bound of 250 ms leaves room for those that
        // are queued without waiting.
        EXPECT_EQ(soundOutputBytes, 1468);
        submit(30);
        EXPECT_GE(timer.elapsed(), 250) << settings;
    }
}

TEST_F(SoundOutput, WithoutADeviceTheUserIsToldAndTheClockPacesTheGame) {
    start("synchronize=1");
    // Set before the game opens, so that opening its sound fails. With no activeSound left to wait
    // for, the thirty frames must still take at least 300 ms.
    qputenv("SDL_AUDIODRIVER", "no such driver");
    openGame("test_card.gba");
    EXPECT_THAT(takeBoxes(), testing::ElementsAre(testing::StartsWith("Cannot create DirectSound")));
    EXPECT_EQ(tmb->activeSound, nullptr);

    QElapsedTimer timer;
    timer.start();
    runFrames(30);
    EXPECT_GE(timer.elapsed(), 300);
}

TEST_F(SoundOutput, AQueueThatStaysLowCostsOnlyAFewFrames) {
    start("synchronize=1");
    openAndPlay();
    // Starts from a well filled queue, so that the long sleep below is what drains it.
    while (tmb->activeSound->queueState() != ISound::Queue::Ample)
        submit(1);
    submit(4);

    int framesSkipped = 0;
    for (int block = 0; block < 6; ++block) {
        QTest::qSleep(block == 0 ? 400 : 60);  // as a machine that is too slow would
        submit(1);
        // Reading the flag also clears it, so a block adds at most one. Six blocks could ask for
        // six skipped frames, and three are tolerated.
        framesSkipped += std::exchange(soundQueueLow, false);
    }
    EXPECT_LE(framesSkipped, 3);
}

TEST_F(SoundOutput, OpenAlCountsItsStarvationsInTheLog) {
    start("audioAPI=1\noalBufferCount=2");
    openAndPlay();
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            // Longer than two buffers last, so the queue runs dry between blocks. The count starts
            // at 0, so "(1)" in the log means a second starvation.
            QTest::qSleep(100);
            submit(1);
            return logText.find("(1)") != std::string::npos;
        },
        20000));
    EXPECT_THAT(logText, testing::StartsWith("OpenAL: Buffers were not refilled fast enough (0)"));
}

// A device that takes sound only when the test says so.
class StoppedDevice final : public QueuedSound {
public:
    using QueuedSound::waitForRoom;

    bool openOutput() override { return true; }
    void playOutput() override {}
    void suspendOutput() override {}
    void stopOutput() override {}
    void submitSamples() override {}

    bool room = false;
    int naps = 0;

private:
    bool hasRoom() override { return room; }
    bool hasAmpleQueued() override { return true; }
    // Counts how often waitForRoom slept, and lets real time pass so that its patience can run
    // out.
    void nap() override {
        ++naps;
        QTest::qSleep(50);
    }
};

TEST(QueuedSound, ADeviceThatStoppedIsWaitedForOnceUntilItMovesAgain) {
    StoppedDevice device;
    EXPECT_FALSE(device.waitForRoom());
    EXPECT_EQ(device.queueState(), ISound::Queue::Stalled);

    // Cleared so that the second call is counted alone. It must return at once, without a nap,
    // because the device is already known to be stalled. Once room appears, the same call succeeds
    // and the stall is forgotten.
    device.naps = 0;
    EXPECT_FALSE(device.waitForRoom());
    EXPECT_EQ(device.naps, 0);

    device.room = true;
    EXPECT_TRUE(device.waitForRoom());
    EXPECT_EQ(device.queueState(), ISound::Queue::Ample);
}

}  // namespace
