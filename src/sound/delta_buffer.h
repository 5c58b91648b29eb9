// Sound as a list of changes. Sources add steps at clock times; reading sums them back into a level, through a gentle
// high-pass like the capacitor at a real output.
#pragma once

#include "common/types.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

using SoundTime = s32;           // clock ticks since the start of the current sound frame
using SoundError = const char*;  // null for success

class Delta_Buffer {
public:
    // Sums are wider than any output needs, so that an overdriven mix clips instead of wrapping round.
    using Level = s64;
    static constexpr int kLevelFractionBits = 14;

    static constexpr int kPositionFractionBits = 16;
    static constexpr int kWidestStep = 16;

    // Makes room for `lengthMs` of sound (0: as much as can be addressed), and empties the buffer.
    SoundError setSampleRate(int rate, int lengthMs);
    void setClockRate(int rate);
    void setBassFrequency(int frequency);  // 0 turns the high-pass off
    void clear();

    int size() const { return size_; }

    // Where a moment of the current frame falls, in samples with `kPositionFractionBits`.
    u32 position(SoundTime time) const { return static_cast<u32>(time) * factor_ + offset_; }

    bool holds(u32 position) const { return static_cast<int>(position >> kPositionFractionBits) < size_; }

    // The `kWidestStep` entries that a step at `position` may add to.
    Level* entriesAt(u32 position) { return &samples_[position >> kPositionFractionBits]; }

    // A buffer that nobody has touched for a frame, and whose level has died away, is skipped when mixing.
    void markModified() { modified_ = true; }
    bool isAudible() const { return activeSamples_ != 0 || (readerAccum_ >> kLevelFractionBits) != 0; }

    void endFrame(SoundTime length);
    int samplesAvailable() const { return offset_ >> kPositionFractionBits; }
    void removeSamples(int count);

    // Integrates the buffer from sample `first` on, and leaves the level with it for the next reader. What it has
    // read it leaves empty, which spares `removeSamples` clearing it in a pass of its own.
    class Reader {
    public:
        explicit Reader(Delta_Buffer& buffer, int first = 0) : Reader(buffer, first, buffer.bassShift_) {}

        // With the high-pass of another buffer, which readers that are mixed together share.
        Reader(Delta_Buffer& buffer, int first, const Reader& sharesHighPass)
            : Reader(buffer, first, sharesHighPass.shift_) {}

        ~Reader() {
            buffer_.readerAccum_ = level_;
            if (first_ <= buffer_.emptiedUpTo_)
                buffer_.emptiedUpTo_ = std::max(buffer_.emptiedUpTo_, static_cast<int>(next_ - &buffer_.samples_[0]));
        }

        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        Level readSample() {
            const Level level = level_;
            level_ += std::exchange(*next_++, 0) - (level >> shift_);
            return level;
        }

    private:
        Reader(Delta_Buffer& buffer, int first, int shift)
            : buffer_(buffer), first_(first), next_(&buffer.samples_[first]), level_(buffer.readerAccum_),
              shift_(shift) {}

        Delta_Buffer& buffer_;
        int first_;
        Level* next_;
        Level level_;
        int shift_;
    };

private:
    static constexpr int kTail = kWidestStep + 2;  // takes the rest of a step that starts near the end

    u32 factor_ = std::numeric_limits<s32>::max();  // samples per clock tick
    u32 offset_ = 0;                                // the position of the current frame's start
    std::unique_ptr<Level[]> samples_;
    int size_ = 0;
    Level readerAccum_ = 0;
    int bassShift_ = 0;
    int sampleRate_ = 0;
    int clockRate_ = 0;
    int bassFrequency_ = 16;
    bool modified_ = false;
    int activeSamples_ = 0;  // beyond these, all entries are zero
    int emptiedUpTo_ = 0;    // readers have taken the entries before this one, and left zeros
};

// Output samples per clock tick, with `Delta_Buffer::kPositionFractionBits`, rounded to the nearest.
u32 resamplingFactor(int sampleRate, int clockRate);

// The rate at which a buffer really makes samples, to the nearest whole one: the rounding of its factor moves it off
// the rate it was asked for. With a clock of 2^24 Hz, 44,100 Hz becomes 172 / 65,536 samples a tick, which is exactly
// 44,032 a second.
int producedSampleRate(int sampleRate, int clockRate);

// The buffers through which a source reaches a mixer. Null means that it is not heard there.
struct ChannelOutputs {
    Delta_Buffer* centre = nullptr;
    Delta_Buffer* left = nullptr;
    Delta_Buffer* right = nullptr;

    // The chip and direct sound both choose their sides with two bits: 1 right, 2 left.
    Delta_Buffer* select(unsigned sides) const {
        Delta_Buffer* const bySides[] = {nullptr, right, left, centre};
        return bySides[sides & 3];
    }
};
