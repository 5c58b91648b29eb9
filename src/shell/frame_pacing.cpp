/*
 * Decides which frames to leave out and how long to wait, from clock readings that the caller
 * passes in. The measured speed moves the level by one at the end of a window, and shouldSkip()
 * weighs that level against how late the window is running. pacingWaitMs() builds on the count and
 * times shouldSkip() has just left, so it is asked afterwards. Times are subtracted unsigned,
 * which stays right when the clock wraps.
 */
#include "shell/frame_pacing.h"

#include <algorithm>
#include <utility>

namespace {

constexpr u32 kFramesPerWindow = 10;
constexpr u32 kTenFramesPercentMs = 16'666;  // a speed in per cent, times the duration of ten frames at that speed
constexpr u32 kFastPercent = 98;
constexpr u32 kSlowPercent = 93;
constexpr float kLowestLevel = 30.0f;

u32 timeLeft(u32 allowed, u32 spent) {
    return allowed > spent ? allowed - spent : 0;
}

}  // namespace

void AutoFrameSkip::measureTenFrames(u32 elapsedMs) {
    // Ten frames in 200 ms give 83 per cent. A time of 0 cannot be divided by and counts as full
    // speed.
    speedPercent_ = elapsedMs ? kTenFramesPercentMs / elapsedMs : 100;
}

void AutoFrameSkip::startWindow() {
    frameIndex_ = 1;
    elapsedMs_ = 0;
    skippedLast_ = false;
}

void AutoFrameSkip::adaptLevel() {
    // From 93 to 98 per cent the level stays put. Two slow windows take it from 60 to 58, which is
    // below the target, and skipping begins.
    if (speedPercent_ > kFastPercent)
        level_ = std::min(level_ + 1, kTargetRate);
    else if (speedPercent_ < kSlowPercent)
        level_ = std::max(level_ - 1, kLowestLevel);
}

bool AutoFrameSkip::shouldSkip(u32 now, bool saveMoreCpu) {
    if (frameIndex_ == 0 || frameIndex_ >= kFramesPerWindow) {
        if (frameIndex_ == 0)
            lastTime_ = now;
        else
            adaptLevel();
        startWindow();
        return false;
    }

    elapsedMs_ += now - std::exchange(lastTime_, now);
    // With the index at 5, the window is late from 86 ms on, since five frames at the target rate
    // take about 85.
    const bool late = frameIndex_ * 1000.0f < kTargetRate * elapsedMs_;
    ++frameIndex_;
    skippedLast_ = !skippedLast_ && (saveMoreCpu || (level_ < kTargetRate && late));
    return skippedLast_;
}

u32 AutoFrameSkip::pacingWaitMs(u32 now) const {
    constexpr float kFramePacingMs = 1000 / kTargetRate;
    return timeLeft(static_cast<u32>(frameIndex_ * kFramePacingMs), elapsedMs_ + (now - lastTime_));
}

u32 throttleWaitMs(int percent, u32 elapsedMs) {
    // At 50 per cent ten frames must last 333 ms, so 200 already spent leave 133. The percentage
    // must not be 0.
    return timeLeft(kTenFramesPercentMs / percent, elapsedMs);
}
