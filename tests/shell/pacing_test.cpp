/*
 * Tests frame skipping, throttling and rewinding on a clock that the test moves by hand, so
 * nothing waits in real time. A window is ten calls of shouldSkip followed by one
 * measureTenFrames, whose result shows in later windows. The rewind tests save and load a one-byte
 * machine through driver functions that share a global, so a test sets that byte before a state is
 * taken and reads it after a step back.
 */
#include "shell/frame_pacing.h"
#include "shell/rewind_ring.h"

#include <gmock/gmock.h>

namespace {

// One window of frames that each take `frameMs`: '.' for one that is shown, 's' for one that is skipped.
std::string runWindow(AutoFrameSkip& skip, u32& now, u32 frameMs, bool saveMoreCpu = false) {
    std::string frames;
    for (int frame = 0; frame < 10; ++frame)
        frames += skip.shouldSkip(now += frameMs, saveMoreCpu) ? 's' : '.';
    skip.measureTenFrames(10 * frameMs);
    return frames;
}

TEST(AutoFrameSkip, StartsAfterTwoSlowWindowsAndStopsWhenTheSpeedIsBack) {
    AutoFrameSkip skip;
    u32 now = 0xFFFFFF00;  // the clock wraps on the way
    EXPECT_EQ(runWindow(skip, now, 25), "..........");
    EXPECT_EQ(runWindow(skip, now, 25), "..........");
    EXPECT_EQ(runWindow(skip, now, 25), ".s.s.s.s.s");
    runWindow(skip, now, 16);
    runWindow(skip, now, 16);
    EXPECT_EQ(runWindow(skip, now, 25), "..........");
}

TEST(AutoFrameSkip, SavingTheProcessorSkipsEverySecondFrameAtAnySpeed) {
    AutoFrameSkip skip;
    u32 now = 0;
    EXPECT_EQ(runWindow(skip, now, 1, true), ".s.s.s.s.s");
}

TEST(AutoFrameSkip, HoldsAFastGameToAboutSixtyFramesASecond) {
    AutoFrameSkip skip;
    u32 now = 1000;
    for (int frame = 0; frame < 600; ++frame) {
        skip.shouldSkip(now += 2, false);
        now += skip.pacingWaitMs(now);
    }
    // Without waits the clock would move 1200 ms. At 58.8 frames a second it moves about 10204 ms,
    // and the margin allows roughly 53 to 66 frames a second.
    EXPECT_NEAR(now - 1000, 600 * 1000 / 58.8, 1100);
}

TEST(Throttle, WaitsOutTheRestOfTenFrames) {
    // Ten frames at 60 a second last 166 ms at 100 percent and 333 ms at 50, less the time already
    // spent: 333 - 33 = 300. At 200 percent they last 83 ms, so 84 spent must give 0 and not wrap.
    EXPECT_EQ(throttleWaitMs(100, 0), 166u);
    EXPECT_EQ(throttleWaitMs(50, 33), 300u);
    EXPECT_EQ(throttleWaitMs(200, 84), 0u);
}

// A machine whose whole state is one byte, and which cannot be saved while that is zero.
u8 machine = 0;
constexpr CoreDriver kByteMachine = [] {
    CoreDriver driver{};
    driver.readMemState = [](ByteView block) { return (machine = block[0]) != 0; };
    driver.writeMemState = [](std::span<u8> block) { return machine != 0 && (block[0] = machine); };
    return driver;
}();

TEST(RewindRing, KeepsTheEightNewestStatesThatCouldBeWritten) {
    RewindRing ring;
    const auto playOneSecond = [&](u8 state) {
        machine = state;
        for (int tick = 0; tick < 6; ++tick) {
            ring.countTenFrames();
            ring.takeDueState(kByteMachine);
        }
    };
    playOneSecond(99);
    EXPECT_EQ(ring.filled(), 0);

    ring.setIntervalSeconds(1);
    // The zero cannot be written and takes no slot. That leaves nine saved states, and the ninth
    // pushes out the 1.
    for (const u8 state : {1, 2, 3, 4, 5, 0, 6, 7, 8, 9})
        playOneSecond(state);
    Bytes past;
    while (ring.stepBack(kByteMachine))
        past.push_back(machine);
    EXPECT_EQ(past, (Bytes{9, 8, 7, 6, 5, 4, 3, 2}));
}

TEST(RewindRing, AnotherIntervalKeepsTheStatesAndOnlyZeroForgetsThem) {
    RewindRing ring;
    ring.setIntervalSeconds(1);
    const auto takeState = [&](u8 state) {
        machine = state;
        for (int tick = 0; tick < 6; ++tick)
            ring.countTenFrames();
        ring.takeDueState(kByteMachine);
    };
    takeState(1);
    takeState(2);

    ring.setIntervalSeconds(5);
    EXPECT_EQ(ring.intervalSeconds(), 5);
    ASSERT_EQ(ring.filled(), 2);
    EXPECT_TRUE(ring.stepBack(kByteMachine));
    EXPECT_EQ(machine, 2);

    // One state is still held here, so the 0 below comes from the interval and not from the step
    // back.
    ring.setIntervalSeconds(0);
    EXPECT_FALSE(ring.enabled());
    EXPECT_EQ(ring.filled(), 0);
    ring.setIntervalSeconds(10);
    EXPECT_TRUE(ring.enabled());
    EXPECT_EQ(ring.filled(), 0);
}

}  // namespace
