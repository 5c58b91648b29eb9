/*
 * Composes the speed text for the frame being shown and decides whether the on-screen message
 * still stands.
 */
#include "shell/display/captions.h"

#include "common/run_settings.h"
#include "shell/tmb.h"

namespace {

std::string speedText() {
    switch (tmb->showSpeedMode) {
    case ShowSpeed::None: return {};
    case ShowSpeed::Percentage: return formatText("%3d%%", hostSpeedPercent);
    default: return formatText("%3d%%(%d, %d fps)", hostSpeedPercent, hostFrameSkip, tmb->drawnFrameRate);
    }
}

}  // namespace

Captions takeCaptions() {
    // The flag is cleared in the shared state, so an ended message stays off until it is set
    // again.
    if (tmb->statusDisabled || hostTickMs() - tmb->screenMessageTick >= kScreenMessageMs)
        tmb->screenMessageOn = false;
    return {speedText(), tmb->screenMessageOn ? tmb->screenMessageText : std::string()};
}
