/*
 * The ring holds the chunk being mixed and the repeats still to come. A mix fetches a chunk, adds
 * to it, calls `repeat`, and only then advances, because `repeat` counts its delays from
 * `position_`.
 */
#include "sound/echo.h"

#include <algorithm>

void Echo::configure(std::array<int, 2> delayPairs, int feedback, int treble) {
    // Clamped to 2560 to 6656 pairs before the comparison, because `delay_` holds clamped values
    // too.
    for (int& delay : delayPairs)
        delay = std::clamp(delay, kLargestChunk, kRingSize - kLargestChunk);
    if (delayPairs != delay_ || (feedback_ == 0 && feedback != 0))
        silenceRing();
    delay_ = delayPairs;
    feedback_ = feedback;
    treble_ = treble;
}

void Echo::clear() {
    position_ = 0;
    lowPass_ = {};
    silenceRing();
}

std::span<Echo::Pair> Echo::nextChunk(size_t pairs) {
    return std::span(ring_).subspan(position_, std::min({pairs, size_t{kLargestChunk}, kRingSize - position_}));
}

std::span<Echo::Pair> Echo::emptyChunk(size_t pairs) {
    position_ = 0;
    const std::span chunk = nextChunk(pairs);
    std::ranges::fill(chunk, Pair{});
    return chunk;
}

void Echo::repeat(std::span<const Pair> chunk) {
    for (const int side : {0, 1}) {
        s64 lowPass = lowPass_[side];
        size_t ahead = (position_ + delay_[side]) % kRingSize;
        for (const Pair& pair : chunk) {
            lowPass += ((pair[side] - lowPass) >> kGainBits) * treble_;
            // Assigning instead of adding wipes what the last lap left here. From position 8000, a
            // delay of 5000 lands at 13000 - 9216 = 3784.
            ring_[ahead][side] = (lowPass >> kGainBits) * feedback_;
            if (++ahead == kRingSize)
                ahead = 0;
        }
        lowPass_[side] = lowPass;
    }
}
