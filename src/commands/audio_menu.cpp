// The Audio menu. Whatever closes the output would end a recording, and is disabled while one runs.
#include "commands/menus.h"
#include "common/sound_settings.h"
#include "dialogs/options/oal_config.h"
#include "gb/sound.h"
#include "gba/sound/sound.h"
#include "shell/main_wnd.h"

namespace {

using enum Command;

using CommandValue = std::pair<Command, int>;

// The divisor is taken from the highest rate, so 44 kHz is divided by 1, 22 kHz by 2 and 11 kHz by
// 4.
constexpr CommandValue kRateDivisors[] = {{OptionsSound44Khz, 1}, {OptionsSound22Khz, 2}, {OptionsSound11Khz, 4}};

constexpr CommandValue kChipChannels[] = {
    {OptionsSoundChannel1, 0x1}, {OptionsSoundChannel2, 0x2}, {OptionsSoundChannel3, 0x4}, {OptionsSoundChannel4, 0x8}};
constexpr CommandValue kDirectChannels[] = {{OptionsSoundDirectSoundA, 0x100}, {OptionsSoundDirectSoundB, 0x200}};

// While sound is off, a new option just waits.
void reopenOutput() {
    // The flag is tested first, so the output is not opened at all while sound is off. A failed
    // opening leaves the paused flag as it was.
    if (!soundOffOption && hostOpenSoundOutput())
        soundOutputPaused = true;  // the next block starts it
}

CommandRow apiRow(Command command, AudioApi api) {
    const auto choose = [api] {
        // The exchange stores the new choice and returns the old one, so picking the interface
        // already in use does not interrupt the sound.
        if (std::exchange(tmb->audioApi, api) != api)
            reopenOutput();
    };
    return {command, choose, notRecordingSound, [api] { return tmb->audioApi == api; }};
}

void configureOpenAl() {
    OALConfig dialog(tmb->mainWindow.get(), tmb->openAlDevice, tmb->openAlBufferCount);
    // Cancelling leaves both settings and the open output untouched.
    if (!dialog.exec())
        return;
    tmb->openAlDevice = dialog.device();
    tmb->openAlBufferCount = dialog.bufferCount();
    reopenOutput();
}

void switchMixing() {
    tmb->soundSoftwareMixing = !tmb->soundSoftwareMixing;
    reopenOutput();
}

// Runs after the toggle, so the flag already has its new value. Switching synchronization on
// clears the throttle; switching it off leaves the throttle as it is.
void onSynchronizeSwitched() {
    if (tmb->synchronizeOn)
        tmb->throttlePercent = 0;
}

bool muted() {
    return (soundChannelMask & kAllSoundChannels) == 0;
}

// Clears the channel bits and keeps any others in the mask. The output stays open, and the earlier
// choice of channels is not remembered.
void mute() {
    soundChannelMask &= ~kAllSoundChannels;
    gbaSoundApplyChannelMask();
}

void switchSoundOn() {
    // The flag must be cleared before the call, because reopenOutput does nothing while it is set.
    // If sound was already on, the output is left alone.
    if (std::exchange(soundOffOption, false))
        reopenOutput();
    // Every channel comes back, so this also undoes Mute and any channels switched off one by one.
    soundChannelMask = kAllSoundChannels;
    gbaSoundApplyChannelMask();
}

// The channel mask is left alone, so Off and Mute are separate states and both items can be ticked
// at once.
void switchSoundOff() {
    soundOffOption = true;
    hostCloseSoundOutput();
    tmb->soundInitialized = false;
}

CommandRow rateRow(Command command, int divisor) {
    return {
        .command = command,
        .run = [divisor] { gbaIsLoadedSystem() ? gbaSoundSetRateDivisor(divisor) : dmgSoundSetQuality(divisor); },
        .enabled = notRecordingSound,
        .checked = [divisor] { return soundRateDivisor == divisor; },
    };
}

// The 8-bit machine notices a change of the mask by itself.
CommandRow channelRow(Command command, int bit) {
    // The bit is flipped before the mask is applied: with 0x30F, channel 3 (0x4) gives 0x30B, and
    // a second click restores 0x30F.
    return bitRow(command, soundChannelMask, bit).then(gbaSoundApplyChannelMask);
}

}  // namespace

CommandRows audioMenuRows() {
    CommandRows rows{
        apiRow(OptionsSoundDirectSound, AudioApi::DirectSound),
        apiRow(OptionsSoundOpenAL, AudioApi::OpenAL),
        {OptionsSoundOpenALConfiguration, configureOpenAl, notRecordingSound},
        {OptionsSoundSoftwareMixing, switchMixing, {}, [] { return !tmb->soundSoftwareMixing; }},
        toggleRow(OptionsSoundSynchronize, tmb->synchronizeOn).then(onSynchronizeSwitched),
        {OptionsSoundOn, switchSoundOn, notRecordingSound, [] { return !muted() && !soundOffOption; }},
        {OptionsSoundOff, switchSoundOff, notRecordingSound, [] { return soundOffOption; }},
        {OptionsSoundMute, mute, {}, muted},
        toggleRow(OptionsSoundEcho, dmgSoundEcho),
        toggleRow(OptionsSoundLowPassFilter, tmb->soundLowPassOn),
        toggleRow(OptionsSoundReverseStereo, tmb->soundReverseOn),
    };
    // The index follows the order of this list, not the loudness: 1x is 0 and 4x is 3, then
    // Volume25 is 4 and Volume50 is 5.
    addChoiceRows(rows,
                  {OptionsSoundVolume1x, OptionsSoundVolume2x, OptionsSoundVolume3x, OptionsSoundVolume4x,
                   OptionsSoundVolume25, OptionsSoundVolume50},
                  soundVolumeIndex);
    addChoiceRows(rows, {OptionsSoundInterpolationOff, OptionsSoundInterpolationOn}, gbaPcmInterpolationMode, {},
                  gbaIsLoadedSystem);
    for (const auto& [command, divisor] : kRateDivisors)
        rows.push_back(rateRow(command, divisor));
    for (const auto& [command, bit] : kChipChannels)
        rows.push_back(channelRow(command, bit));
    for (const auto& [command, bit] : kDirectChannels)
        rows.push_back(channelRow(command, bit).when(gbaIsLoadedSystem));
    return rows;
}
