// A set of delta buffers that share one clock, mixed into interleaved 16-bit stereo. For each sound frame the sources
// add their steps, the owner ends the frame, and whatever it does not read then stays for the next time.
#pragma once

#include "sound/delta_buffer.h"

#include <array>

class Sound_Mixer {
public:
    static constexpr int kMaxBuffers = 11;

    virtual ~Sound_Mixer() = default;
    Sound_Mixer(const Sound_Mixer&) = delete;
    Sound_Mixer& operator=(const Sound_Mixer&) = delete;

    SoundError setSampleRate(int rate, int lengthMs);
    void setClockRate(int rate);
    void setBassFrequency(int frequency);
    int sampleRate() const { return sampleRate_; }

    virtual ChannelOutputs channel(int index) = 0;
    virtual void clear();

    void endFrame(SoundTime length);

    // Both count 16-bit samples, two to a pair.
    int samplesAvailable() const;
    int readSamples(std::span<s16> out);

    // The pairs from the first unread one up to `time` in the current frame: those ready to read, and those that the
    // frame so far will add once it ends.
    int pairsUpTo(SoundTime time) const { return buffers_[0].position(time) >> Delta_Buffer::kPositionFractionBits; }

protected:
    static constexpr int kPlainBuffers = 3;

    Sound_Mixer(int bufferCount, int bassFrequency) : bufferCount_(bufferCount), bassFrequency_(bassFrequency) {}

    std::span<Delta_Buffer> buffers() { return std::span(buffers_).first(bufferCount_); }
    SoundError setBufferCount(int count);

    // Fills `out`, a whole number of pairs, from the start of the buffers.
    virtual void mix(std::span<s16> out) = 0;

    // Plain stereo: the first three buffers are left, right and centre.
    ChannelOutputs plainOutputs() { return {.centre = &buffers_[2], .left = &buffers_[0], .right = &buffers_[1]}; }
    void mixPlain(std::span<s16> out);

    static s16 clip(s64 sample) {
        if (static_cast<s16>(sample) != sample) [[unlikely]]
            return sample < 0 ? std::numeric_limits<s16>::min() : std::numeric_limits<s16>::max();
        return static_cast<s16>(sample);
    }

private:
    std::array<Delta_Buffer, kMaxBuffers> buffers_;
    int bufferCount_;
    int bassFrequency_;
    int sampleRate_ = 0;
    int lengthMs_ = 0;
    int clockRate_ = 0;
};

// Left, right and centre, shared by all channels.
class Stereo_Mixer : public Sound_Mixer {
public:
    Stereo_Mixer() : Sound_Mixer(kPlainBuffers, kBassFrequency) {}

    ChannelOutputs channel(int) override { return plainOutputs(); }

private:
    static constexpr int kBassFrequency = 16;

    void mix(std::span<s16> out) override { mixPlain(out); }
};
