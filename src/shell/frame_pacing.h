// The arithmetic of the two ways to hold a speed without the sound device: automatic frame skip and the throttle.
// Times are milliseconds of a clock that may wrap.
#pragma once

#include "common/types.h"

// Works in windows of ten drawn frames. Once the game has run slowly for a while, a frame that comes late is not shown,
// but never two in a row.
class AutoFrameSkip {
public:
    void measureTenFrames(u32 elapsedMs);  // of emulated frames

    // Asked for each drawn frame. To save the processor, every second one is skipped whether late or not.
    bool shouldSkip(u32 now, bool saveMoreCpu);

    // How long to wait after showing that frame, so that it does not come early.
    u32 pacingWaitMs(u32 now) const;

private:
    static constexpr float kTargetRate = 58.8f;

    void startWindow();
    void adaptLevel();

    u32 frameIndex_ = 0;  // 0 before the first window
    u32 elapsedMs_ = 0;
    u32 lastTime_ = 0;
    float level_ = 60.0f;  // skipping is allowed while this is below the target rate
    bool skippedLast_ = false;
    u32 speedPercent_ = 100;
};

// How much longer ten frames that have taken `elapsedMs` must last to run at `percent` of the machine's speed.
u32 throttleWaitMs(int percent, u32 elapsedMs);
