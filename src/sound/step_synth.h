// Band-limited steps. A sudden change of level holds frequencies that the output rate cannot, and sampled as it is
// they fold back as whistles. So each change is spread over a few samples, in the shape that a low-pass would give it.
#pragma once

#include "sound/delta_buffer.h"

#include <array>

struct KernelFilter {
    double treble = -8.0;      // dB at the cutoff
    int rolloffFrequency = 0;  // where the slope towards `treble` starts
    int sampleRate = 44100;
    int cutoffFrequency = 0;  // 0: as high as the kernel's width allows
};

// The shape and height of a step, for any width.
class Step_Kernel {
public:
    static constexpr int kPhaseBits = 6;
    static constexpr int kPhases = 1 << kPhaseBits;  // the places between two samples where a step can fall

    void setTreble(const KernelFilter& filter);
    void setVolumeUnit(double unit);  // the height of a step of one; 1.0 is full scale

protected:
    explicit Step_Kernel(int width) : width_(width) {}

    // The shape is symmetric, so only its first half is kept, at every phase.
    std::array<s16, kPhases * Delta_Buffer::kWidestStep / 2 + 1> kernel_{};
    int deltaFactor_ = 0;

private:
    int middle() const { return kPhases * width_ / 2; }
    void build(const KernelFilter& filter);
    void attenuate(int shift);
    void normalise();

    int width_;
    int kernelUnit_ = 0;  // what the taps of every phase add up to; 0 until there is a shape
    double volumeUnit_ = 0.0;
};

// Wider steps are cleaner and cost more.
template <int Width> class Step_Synth : public Step_Kernel {
public:
    Step_Synth() : Step_Kernel(Width) {}

    void addDelta(SoundTime time, int delta, Delta_Buffer& buffer) const {
        const u32 position = buffer.position(time);
        if (!buffer.holds(position))
            return;

        // All widths share one centre.
        Delta_Buffer::Level* const entries = buffer.entriesAt(position) + (Delta_Buffer::kWidestStep - Width) / 2;
        const size_t phase = (position >> (Delta_Buffer::kPositionFractionBits - kPhaseBits)) % kPhases;
        const s16* const rising = &kernel_[kPhases - phase];
        const s16* const falling = &kernel_[phase];
        const Delta_Buffer::Level height = Delta_Buffer::Level{delta} * deltaFactor_;
#pragma GCC unroll 8
        for (int tap = 0; tap < Width / 2; ++tap) {
            entries[tap] += height * rising[tap * kPhases];
            entries[Width - 1 - tap] += height * falling[tap * kPhases];
        }
        buffer.markModified();
    }
};
