/*
 * Counts frames to pace the host's periodic calls, and turns button levels into a held speed flag
 * and single screenshots.
 */
#include "common/frame_counter.h"

#include "common/host.h"
#include "common/run_settings.h"

#include <utility>

void FrameCounter::countFrame() {
    ++frames;
    hostFrameEnded();
    if (frames % 10 == 0)
        hostEveryTenFrames();
    if (frames < 60)
        return;

    // Sixty frames in a thousand milliseconds are a hundred per cent.
    const u32 now = hostTickMs();
    // Unsigned subtraction stays right when the tick counter wraps.
    const u32 elapsedMs = now - std::exchange(speedTickMs, now);
    // 500 ms gives 200; zero elapsed gives 0 instead of a division by zero.
    hostSpeedPercent = elapsedMs ? 100'000 / elapsedMs : 0;
    frames = 0;
    hostSpeedMeasured();
}

void FrameCounter::serveEmulatorButtons(JoypadBits buttons) {
    speedButtonHeld = buttons & joypad::Speed;
    const bool wasHeld = std::exchange(captureHeld, buttons & joypad::Capture);
    if (captureHeld && !wasHeld)
        hostWriteNumberedScreenshot(++screenshotNumber);
}
