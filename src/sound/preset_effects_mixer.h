// The effects mixer behind four simple knobs: a channel's type says where it goes and whether it echoes.
#pragma once

#include "sound/effects_mixer.h"

struct PresetEffectsConfig {
    bool enabled = false;
    float echo = 0.2f;    // 0 to 1
    float stereo = 0.2f;  // 0 to 1: how far apart the channels stand
    bool surround = true;

    bool operator==(const PresetEffectsConfig&) const = default;
};

// A channel type is a kind plus a number. Pitched channels take turns by their numbers: centre, left and right with
// echo, then the same without. Noise stays dry in the centre, and an odd number keeps it out of the surround too.
constexpr int kPitchedChannel = 0x100;
constexpr int kNoiseChannel = 0x200;

class Preset_Effects_Mixer : public Effects_Mixer {
public:
    PresetEffectsConfig preset;

    void applyConfig() override;

private:
    void place(ChannelSettings& settings, int type) const;
};
