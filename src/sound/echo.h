// A stereo delay line that feeds on itself through a low-pass, so that each repeat is quieter and duller than the last.
// The ring doubles as the mixing desk: a chunk of new sound is summed on top of the repeats that wait there.
#pragma once

#include "common/types.h"

#include <array>

// Gains, and the samples in the ring, have this many fraction bits.
constexpr int kGainBits = 12;
constexpr int kUnityGain = 1 << kGainBits;

inline int toGain(float value) {
    return static_cast<int>(value * kUnityGain);
}

class Echo {
public:
    using Pair = std::array<s64, 2>;  // left, right

    // In pairs. No delay may be so short, or so long, that a chunk's repeats land on the chunk itself.
    static constexpr int kRingSize = 9216;
    static constexpr int kLargestChunk = 2560;

    // The ring is silenced when what it holds no longer fits the settings.
    void configure(std::array<int, 2> delayPairs, int feedback, int treble);
    bool hasFeedback() const { return feedback_ != 0; }

    void clear();
    void silenceRing() { ring_.fill({}); }

    // The pairs from the present on: as many as are wanted, unless the chunk limit or the ring's end comes first.
    std::span<Pair> nextChunk(size_t pairs);

    // The same for a mix without repeats, which starts from silence.
    std::span<Pair> emptyChunk(size_t pairs);

    // Sends what the present chunk holds so far ahead, to be heard again.
    void repeat(std::span<const Pair> chunk);

    void advance(size_t pairs) { position_ = (position_ + pairs) % kRingSize; }

private:
    std::array<Pair, kRingSize> ring_{};
    size_t position_ = 0;
    std::array<int, 2> delay_{};
    Pair lowPass_{};
    int feedback_ = 0;
    int treble_ = 0;
};
