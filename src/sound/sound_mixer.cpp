/*
 * Treats several delta buffers as one stereo source by giving each the same settings, frame ends
 * and removals. Settings are remembered as they are made, so that a change in the number of
 * buffers can apply them again. Once a frame has ended, reading mixes pairs from the start of the
 * buffers and only then removes them.
 */
#include "sound/sound_mixer.h"

#include <algorithm>

SoundError Sound_Mixer::setSampleRate(int rate, int lengthMs) {
    for (Delta_Buffer& buffer : buffers())
        if (const SoundError error = buffer.setSampleRate(rate, lengthMs))
            return error;
    // Remembered only once every buffer has accepted them; a failure returns before this.
    sampleRate_ = rate;
    lengthMs_ = lengthMs;
    return nullptr;
}

void Sound_Mixer::setClockRate(int rate) {
    clockRate_ = rate;
    for (Delta_Buffer& buffer : buffers())
        buffer.setClockRate(rate);
}

void Sound_Mixer::setBassFrequency(int frequency) {
    bassFrequency_ = frequency;
    for (Delta_Buffer& buffer : buffers())
        buffer.setBassFrequency(frequency);
}

SoundError Sound_Mixer::setBufferCount(int count) {
    // The count goes first, since `buffers()` covers only that many, and buffers newly in use have
    // missed earlier settings.
    bufferCount_ = count;
    setClockRate(clockRate_);
    setBassFrequency(bassFrequency_);
    return setSampleRate(sampleRate_, lengthMs_);
}

void Sound_Mixer::clear() {
    for (Delta_Buffer& buffer : buffers())
        buffer.clear();
}

void Sound_Mixer::endFrame(SoundTime length) {
    for (Delta_Buffer& buffer : buffers())
        buffer.endFrame(length);
}

int Sound_Mixer::samplesAvailable() const {
    // They all hold the same number, unless one of them could not be allocated.
    int pairs = buffers_[0].samplesAvailable();
    // The shortest buffer decides: 500, 500 and 0 pairs give 0.
    for (int i = 1; i < bufferCount_; ++i)
        pairs = std::min(pairs, buffers_[i].samplesAvailable());
    return pairs * 2;
}

int Sound_Mixer::readSamples(std::span<s16> out) {
    const int count = std::min(static_cast<int>(out.size()), samplesAvailable());
    if (const int pairs = count / 2) {
        mix(out.first(pairs * 2));
        // Mixing removes nothing, so every buffer drops the same number here, even one that the
        // mix skipped, and they stay aligned.
        for (Delta_Buffer& buffer : buffers())
            buffer.removeSamples(pairs);
    }
    return count;
}

void Sound_Mixer::mixPlain(std::span<s16> out) {
    constexpr int kFraction = Delta_Buffer::kLevelFractionBits;
    const ChannelOutputs outputs = plainOutputs();
    Delta_Buffer::Reader centre(*outputs.centre);

    if (!outputs.left->isAudible() && !outputs.right->isAudible()) {
        for (size_t i = 0; i < out.size(); i += 2)
            out[i] = out[i + 1] = clip(centre.readSample() >> kFraction);
        return;
    }

    Delta_Buffer::Reader left(*outputs.left, 0, centre);
    Delta_Buffer::Reader right(*outputs.right, 0, centre);
    for (size_t i = 0; i < out.size(); i += 2) {
        // Levels are added before the fraction is dropped, so two halves still make a whole.
        const Delta_Buffer::Level both = centre.readSample();
        out[i] = clip((both + left.readSample()) >> kFraction);
        out[i + 1] = clip((both + right.readSample()) >> kFraction);
    }
}
