// What the shell does for a machine at the end of its frames: showing them, and keeping time.
#include "common/frame_buffer.h"
#include "common/host.h"
#include "common/run_settings.h"
#include "platform/qt_text.h"
#include "shell/audio/sound_output.h"
#include "shell/display/display.h"
#include "shell/game_files.h"
#include "shell/main_wnd.h"
#include "shell/record/recordings.h"
#include "shell/tmb.h"

#include <QScopedValueRollback>
#include <thread>

namespace {

void sleepMs(u32 milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void refreshFrameListeners() {
    // By index: a listener may leave the list while it is refreshed.
    for (size_t i = 0; i < tmb->frameListeners.size(); ++i)
        tmb->frameListeners[i]->Refresh();
}

void showNewFrame() {
    // Counted before anything can leave the frame out, so the rate in the title includes frames
    // that were not shown.
    ++tmb->drawnFrameCount;
    if (tmb->autoFrameSkipOn && tmb->autoFrameSkip.shouldSkip(hostTickMs(), tmb->saveMoreCpu))
        return;
    // The recording is served before the blend function works on the frame buffer. A frame skipped
    // above does not get this far.
    recordPicture();
    if (tmb->frameBlendFn)
        tmb->frameBlendFn(frameLine(tmb->blendWidth, 0), framePitch(tmb->blendWidth), tmb->blendWidth,
                          tmb->blendHeight);
    // Reading the mark also clears it, so one report of a low queue costs one picture. The frame
    // has been recorded and blended by now.
    if (std::exchange(soundQueueLow, false))
        return;
    tmb->activeDisplay->presentFrame();
    // The clock is read again, so that the time spent on showing the frame comes off the wait.
    if (tmb->autoFrameSkipOn)
        sleepMs(tmb->autoFrameSkip.pacingWaitMs(hostTickMs()));
}

void throttle(u32 now) {
    // The mark is tested first and so is cleared even with the throttle off. A percentage of 0
    // means off and must not reach the division in throttleWaitMs().
    if (std::exchange(tmb->skipNextThrottleWait, false) || tmb->throttlePercent == 0)
        return;
    // At 100 per cent ten frames last 166 ms, so 120 spent give a sleep of 46. While the button is
    // held there is no wait, but the reference still moves on.
    if (!speedButtonHeld)
        sleepMs(throttleWaitMs(tmb->throttlePercent, now - tmb->throttleReferenceTick));
    // Taken after the sleep, or the time slept would count as time spent on the next ten frames.
    tmb->throttleReferenceTick = hostTickMs();
}

void showSpeedInTitle() {
    if (tmb->showSpeedMode == ShowSpeed::None)
        return;
    std::string title = formatText("Tamberlin-%3d%%", hostSpeedPercent);
    if (tmb->showSpeedMode == ShowSpeed::Detailed)
        title += formatText("(%d, %d fps)", hostFrameSkip, tmb->drawnFrameRate);
    tmb->mainWindow->setWindowTitle(toQString(title));
}

}  // namespace

void hostDrawFrame() {
    if (!tmb->activeDisplay)
        return;
    refreshFrameListeners();
    if (tmb->repaintInProgress)
        tmb->activeDisplay->presentFrame();  // it has been counted and blended before, and nothing may skip it
    else
        showNewFrame();
}

void TMB::repaint() {
    // Refused while the machine runs, so a repaint cannot break into a frame that is still being
    // made.
    if (!emulationActive || machineRunning)
        return;
    // The mark sends hostDrawFrame() down its short path, and it is put back on leaving, even
    // through an exception.
    const QScopedValueRollback repainting(repaintInProgress, true);
    hostDrawFrame();
}

void TMB::addFrameListener(IUpdateListener* listener) {
    frameListeners.push_back(listener);
}

void TMB::removeFrameListener(IUpdateListener* listener) {
    // A listener that is not in the list is ignored, so removing one twice does no harm.
    if (const auto entry = std::ranges::find(frameListeners, listener); entry != frameListeners.end())
        frameListeners.erase(entry);
}

void hostFrameEnded() {
    if (tmb->movieRecordingOn || tmb->moviePlaybackOn)
        ++tmb->movieFrameCount;
    recordFrameEnd();
    paceFrameWithSound();
}

void hostEveryTenFrames() {
    const u32 now = hostTickMs();
    // Storing the new tick while taking the old one makes each span run from call to call. The
    // throttle's sleep below therefore falls into the next span and lowers the measured speed.
    tmb->autoFrameSkip.measureTenFrames(now - std::exchange(tmb->lastTenFramesTick, now));
    throttle(now);
    tmb->rewindRing.countTenFrames();
    // The countdown falls by one every ten frames and saves once on reaching 0: a value of 6 means
    // a save at the sixth call. At 0 it rests until it is set again.
    if (batteryDirtyCountdown > 0 && --batteryDirtyCountdown == 0)
        autoSaveBattery();
}

void hostSpeedMeasured() {
    // The count starts from 0 again, so the rate covers just the frames since the last
    // measurement.
    tmb->drawnFrameRate = std::exchange(tmb->drawnFrameCount, 0);
    if (!tmb->fullScreen())
        showSpeedInTitle();
}

bool hostPauseAfterFrame() {
    // The request is used up here, so a single step pauses the machine once.
    if (!std::exchange(tmb->stepOneFrame, false))
        return false;
    tmb->emulationPaused = true;
    return true;
}

void hostPictureSizeChanged() {
    tmb->applyVideoMode(tmb->videoMode);
}

void hostWriteNumberedScreenshot(int number) {
    writeNumberedScreenshot(number);
}
