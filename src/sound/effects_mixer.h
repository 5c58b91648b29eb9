// A mixer that gives each channel its own place in the stereo field, with surround and echo. Channels whose settings
// come out equal share a buffer, so the cost follows the number of distinct settings.
#pragma once

#include "sound/echo.h"
#include "sound/sound_mixer.h"

#include <vector>

struct ChannelSettings {
    float volume = 1.0f;
    float pan = 0.0f;       // -1 left to +1 right
    bool surround = false;  // the left side in opposite phase
    bool echo = false;
};

struct EffectsConfig {
    struct Side {
        float volume;
        float pan;
    };

    bool enabled = false;
    float treble = 0.4f;  // how bright the repeats stay
    std::array<int, 2> delayMs{120, 122};
    float feedback = 0.2f;

    // Where sound goes that a source itself sends to the left or the right alone.
    std::array<Side, 2> sideChannels{{{1.0f, -0.8f}, {1.0f, 0.8f}}};
};

// Set the sample rate and the clock rate first, then the channels. The mixer is large: keep it off the stack.
class Effects_Mixer : public Sound_Mixer {
public:
    Effects_Mixer() : Sound_Mixer(0, kBassFrequency) {}

    EffectsConfig config;

    // One channel for each type; only `Preset_Effects_Mixer` gives the types a meaning.
    SoundError setChannelCount(std::span<const int> channelTypes);
    ChannelSettings& channelSettings(int index) { return channels_[kSideChannels + index].settings; }

    // Buffers are dealt out anew, so every source must be routed to its `channel` again afterwards.
    virtual void applyConfig();

    ChannelOutputs channel(int index) override { return channels_[kSideChannels + index].outputs; }
    void clear() override;

protected:
    std::span<const int> channelTypes() const { return channelTypes_; }

private:
    static constexpr int kBassFrequency = 90;

    // Before the caller's channels come our own: left and right without echo, then left and right with it.
    static constexpr int kSideChannels = 4;
    static constexpr int kFirstEchoSide = 2;

    // How a buffer is mixed.
    struct EffectsLane {
        std::array<int, 2> volume{};
        bool echo = false;
    };

    struct EffectsChannel {
        ChannelSettings settings;
        ChannelOutputs outputs;

        EffectsLane lane() const;
    };

    void placeSideChannels();
    void assignBuffers();
    size_t closestLane(const EffectsLane& wanted) const;
    void chooseMixing();

    void mix(std::span<s16> out) override;
    void addLanes(bool echoing, int firstSample, std::span<Echo::Pair> chunk);

    std::vector<int> channelTypes_;
    std::vector<EffectsChannel> channels_;
    std::array<EffectsLane, kMaxBuffers> lanes_;
    Echo echo_;
    bool noEffects_ = true;
    bool noEcho_ = true;
};
