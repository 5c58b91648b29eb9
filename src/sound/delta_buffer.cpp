#include "sound/delta_buffer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>

namespace {

// Positions are 32 bits wide, and need some room for the tail of a step and for reading ahead.
constexpr s64 kLargestSize = 65453;

// A buffer of one sample can hold no sound, and stays so.
constexpr int kSilentSize = 1;

constexpr double kOneSample = 1 << Delta_Buffer::kPositionFractionBits;

// The high-pass leaks 2^-shift of the level with each sample, so its corner moves in octaves.
int bassShiftFor(int frequency, int sampleRate) {
    constexpr int kNoLeak = 31;
    constexpr int kSlowestLeak = 13;
    if (frequency <= 0 || sampleRate == 0)
        return kNoLeak;
    const u64 corner = (u64(frequency) << Delta_Buffer::kPositionFractionBits) / sampleRate;
    return std::max(kSlowestLeak - static_cast<int>(std::bit_width(corner >> 1)), 0);
}

}  // namespace

u32 resamplingFactor(int sampleRate, int clockRate) {
    return static_cast<u32>(std::llround(kOneSample * sampleRate / clockRate));
}

int producedSampleRate(int sampleRate, int clockRate) {
    return static_cast<int>(std::llround(resamplingFactor(sampleRate, clockRate) * (clockRate / kOneSample)));
}

SoundError Delta_Buffer::setSampleRate(int rate, int lengthMs) {
    if (size_ == kSilentSize)
        return "Internal (tried to resize a silent buffer)";

    const int size = lengthMs ? std::min(kLargestSize, (s64{rate} * (lengthMs + 1) + 999) / 1000) : kLargestSize;
    if (size != size_) {
        std::unique_ptr<Level[]> samples(new (std::nothrow) Level[size + kTail]);
        if (!samples)
            return "Out of memory";
        samples_ = std::move(samples);
        size_ = size;
    }

    sampleRate_ = rate;
    setClockRate(clockRate_);
    setBassFrequency(bassFrequency_);
    clear();
    return nullptr;
}

void Delta_Buffer::setClockRate(int rate) {
    clockRate_ = rate;
    if (rate != 0)
        factor_ = resamplingFactor(sampleRate_, rate);
}

void Delta_Buffer::setBassFrequency(int frequency) {
    bassFrequency_ = frequency;
    bassShift_ = bassShiftFor(frequency, sampleRate_);
}

void Delta_Buffer::clear() {
    offset_ = 0;
    readerAccum_ = 0;
    modified_ = false;
    activeSamples_ = 0;
    emptiedUpTo_ = 0;
    if (samples_)
        std::fill_n(samples_.get(), size_ + kTail, 0);
}

void Delta_Buffer::endFrame(SoundTime length) {
    // A buffer that nobody reads fills up and stays full.
    offset_ = std::min(position(length), static_cast<u32>(size_) << kPositionFractionBits);
    if (modified_)
        activeSamples_ = samplesAvailable() + kTail;
    modified_ = false;
}

// What is kept moves to the front. Behind it the buffer must be empty again: where the kept entries were, and where
// the removed ones were unless a reader has emptied them already.
void Delta_Buffer::removeSamples(int count) {
    const bool holdsSound = isAudible();
    const bool emptied = emptiedUpTo_ >= count;
    emptiedUpTo_ = 0;
    activeSamples_ = std::max(activeSamples_ - count, 0);
    offset_ -= static_cast<u32>(count) << kPositionFractionBits;
    if (holdsSound && count > 0) {
        const int kept = samplesAvailable() + kTail;
        std::copy_n(&samples_[count], kept, samples_.get());
        const int firstFull = emptied ? std::max(kept, count) : kept;
        std::fill(&samples_[firstFull], &samples_[count + kept], 0);
    }
}
