// The Frame Skip and Throttle menus. Automatic frame skip aims at full speed, so it gives way to any choice of either.
#include "commands/menus.h"
#include "dialogs/options/number_dialogs.h"
#include "shell/main_wnd.h"

namespace {

using enum Command;

// The index is the number of frames skipped, which speedMenuRows relies on: element 3 has to be
// the command for 3.
constexpr std::array kFrameSkips{OptionsFrameSkip0, OptionsFrameSkip1, OptionsFrameSkip2, OptionsFrameSkip3,
                                 OptionsFrameSkip4, OptionsFrameSkip5, OptionsFrameSkip6, OptionsFrameSkip7,
                                 OptionsFrameSkip8, OptionsFrameSkip9};

struct ThrottlePreset {
    Command command;
    int percent;
};

constexpr ThrottlePreset kThrottlePresets[] = {
    {OptionsThrottleNone, 0},  {OptionsThrottle025, 25},  {OptionsThrottle050, 50},
    {OptionsThrottle100, 100}, {OptionsThrottle150, 150}, {OptionsThrottle200, 200},
};

void endAutomaticSkip() {
    tmb->autoFrameSkipOn = false;
}

// Returns a reference, picked anew at each call, so that setFrameSkip writes and the check marks
// read the setting of whichever system is loaded. With a Game Boy game loaded, choosing 3 sets
// gbFrameSkipSetting and leaves frameSkipSetting as it was.
int& frameSkipOfLoadedSystem() {
    return gbaIsLoadedSystem() ? tmb->frameSkipSetting : tmb->gbFrameSkipSetting;
}

void setFrameSkip(int frames) {
    frameSkipOfLoadedSystem() = frames;
    if (gameRunning())
        tmb->applyFrameSkipSetting();
    endAutomaticSkip();
}

// Sees the flag as the toggle left it. Switching on sets the throttle and the frame skip to 0, so
// that no fixed choice stands beside the automatic one; switching off during a game applies the
// stored frame skip.
void onAutomaticSkipSwitched() {
    if (!tmb->autoFrameSkipOn && gameRunning())
        tmb->applyFrameSkipSetting();
    else
        tmb->throttlePercent = tmb->frameSkipSetting = hostFrameSkip = 0;
}

void askForThrottle() {
    // A result of 0 changes nothing, so automatic frame skip stays as it was.
    if (const int percent = Throttle(tmb->mainWindow.get()).exec()) {
        tmb->throttlePercent = percent;
        endAutomaticSkip();
    }
}

// Decides the check mark of the Other row: at 75 percent no preset matches, the count is 0 and the
// row is checked, while at 150 the preset's own row has the mark.
bool throttleIsNoPreset() {
    return std::ranges::count(kThrottlePresets, tmb->throttlePercent, &ThrottlePreset::percent) == 0;
}

}  // namespace

CommandRows speedMenuRows() {
    CommandRows rows{
        toggleRow(OptionsFrameSkipAutomatic, tmb->autoFrameSkipOn).then(onAutomaticSkipSwitched),
        toggleRow(OptionsEmulatorSpeedupToggle, tmb->turboModeOn),
        {OptionsThrottleOther, askForThrottle, {}, throttleIsNoPreset},
    };
    for (int frames = 0; frames < std::ssize(kFrameSkips); ++frames)
        rows.push_back({.command = kFrameSkips[frames],
                        .run = [frames] { setFrameSkip(frames); },
                        .checked = [frames] { return frameSkipOfLoadedSystem() == frames; }});
    for (const auto& [command, percent] : kThrottlePresets)
        rows.push_back(choiceRow(command, tmb->throttlePercent, percent).then(endAutomaticSkip));
    return rows;
}
