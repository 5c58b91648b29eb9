/*
 * Translates the preset into the general configuration and the settings of each channel, then
 * hands over to the base class, which must come last because it deals out buffers from both.
 */
#include "sound/preset_effects_mixer.h"

#include <algorithm>

void Preset_Effects_Mixer::applyConfig() {
    config.enabled = preset.enabled;
    if (preset.enabled) {
        config.delayMs = EffectsConfig{}.delayMs;
        // A stronger echo also gets duller repeats: 0.2 gives a feedback of 0.14 and a treble of
        // 0.54.
        config.feedback = preset.echo * 0.7f;
        config.treble = 0.6f - preset.echo * 0.3f;

        const float separation = std::min(preset.stereo + 0.8f, 1.0f);
        config.sideChannels[0].pan = -separation;
        config.sideChannels[1].pan = separation;

        for (size_t i = 0; i < channelTypes().size(); ++i)
            place(channelSettings(i), channelTypes()[i]);
    }
    Effects_Mixer::applyConfig();
}

void Preset_Effects_Mixer::place(ChannelSettings& settings, int type) const {
    const int number = type & 0xFF;
    if (type & kNoiseChannel) {
        settings.pan = 0;
        settings.echo = false;
        settings.surround = preset.surround && number % 2 == 0;
    } else {
        const std::array pans{0.0f, -preset.stereo, preset.stereo};
        settings.pan = pans[number % pans.size()];
        // Number 4 has 4 % 3 = 1, which is left, and 4 / 3 = 1, which is odd and so without echo.
        settings.echo = number / pans.size() % 2 == 0;
        settings.surround = preset.surround && !settings.echo;
    }
}
