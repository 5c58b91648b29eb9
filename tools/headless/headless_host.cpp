/*
 * Answers the machine's host calls from one shared record, headlessHost: input is read from it,
 * and sound, errors and text are gathered in it. Time is worked out from the count of ended
 * frames. resetHeadlessHost belongs before any setup, since it replaces the whole record,
 * callbacks included.
 */
#include "headless/headless_host.h"

#include "common/output_format.h"
#include "common/sound_settings.h"

#include <utility>

namespace {

constexpr int kFramesPerSecond = 60;

}  // namespace

void resetHeadlessHost() {
    headlessHost = {};
    setOutputFormat(kFormat32);
    soundRateDivisor = 1;
    hostOpenSoundOutput();
}

void hostDrawFrame() {
    ++headlessHost.framesDrawn;
    if (headlessHost.onFrameDrawn)
        headlessHost.onFrameDrawn();
}

void hostFrameEnded() {
    // Counted before the callback, which therefore sees 1 at the end of the first frame.
    ++headlessHost.framesEnded;
    if (headlessHost.onFrameEnded)
        headlessHost.onFrameEnded();
}

bool hostPauseAfterFrame() {
    // Read and cleared in one step, so one request pauses once.
    return std::exchange(headlessHost.pauseAfterFrame, false);
}

void hostWriteNumberedScreenshot(int number) {
    headlessHost.screenshots.push_back(number);
}

bool hostPollInput() {
    return true;
}

JoypadBits hostReadPad(int pad) {
    return headlessHost.pads[pad == kDefaultPad ? 0 : pad];
}

Tilt hostTilt() {
    return headlessHost.tilt;
}

bool hostOpenSoundOutput() {
    soundOutputBytes = soundBlockBytes();
    soundOutputOn = true;
    return true;
}

void hostWriteSoundFrame() {
    // The size is in bytes and the buffer in 16-bit samples, hence the division.
    if (headlessHost.keepSound)
        headlessHost.sound.insert(headlessHost.sound.end(), soundSamples.begin(),
                                  soundSamples.begin() + soundOutputBytes / sizeof(s16));
}

u32 hostTickMs() {
    // In 64 bits, since 1000 times the count would overflow an int after about ten hours of
    // frames. Frame 90 gives 1500.
    return static_cast<u32>(s64{1000} * headlessHost.framesEnded / kFramesPerSecond);
}

s64 hostUnixTime() {
    return headlessHost.startTime + headlessHost.framesEnded / kFramesPerSecond;
}

std::tm hostLocalTime() {
    const std::time_t now = hostUnixTime();
    std::tm calendar{};
    // UTC keeps the computer's time zone out of the result.
    gmtime_r(&now, &calendar);
    return calendar;
}

void hostDebugOutput(std::string_view text) {
    headlessHost.debugOutput += text;
}

void hostShowPrinterOutput() {
    ++headlessHost.printouts;
}

void hostShowError(const std::string& text) {
    headlessHost.errors.push_back(text);
}

// There is nothing here to pace, resize, tilt or silence.
void hostEveryTenFrames() {}
void hostSpeedMeasured() {}
void hostPictureSizeChanged() {}
void hostUpdateTilt() {}
void hostCloseSoundOutput() {}
void hostPlaySoundOutput() {}
void hostSuspendSoundOutput() {}
void hostStopSoundOutput() {}
