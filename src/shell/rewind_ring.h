// The last eight states of the machine, taken at a fixed interval, for the Rewind command to step back through.
#pragma once

#include "common/core_driver.h"
#include "common/types.h"

constexpr int kLongestRewindInterval = 600;  // seconds

class RewindRing {
public:
    static constexpr int kSlots = 8;
    static constexpr size_t kSlotBytes = 400'000;

    // Zero switches rewinding off, frees the memory and forgets the states. Another interval keeps the states taken
    // so far, which are still the game's past.
    void setIntervalSeconds(int seconds);
    int intervalSeconds() const { return rewindInterval_ / kTicksPerSecond; }

    bool enabled() const { return !rewindBuffer_.empty(); }
    int filled() const { return rewindFilled_; }

    void restart();  // forgets the states, when they are no longer this game's past

    // A state falls due inside a run call, where the machine cannot be saved, and is taken after it.
    void countTenFrames();
    void takeDueState(const CoreDriver& core);

    // Goes back to the newest state not yet used. False when there is none, or the machine refuses it.
    bool stepBack(const CoreDriver& core);

private:
    static constexpr int kTicksPerSecond = 6;

    std::span<u8> slot() { return std::span(rewindBuffer_).subspan(rewindSlot_ * kSlotBytes, kSlotBytes); }

    Bytes rewindBuffer_;
    int rewindSlot_ = 0;  // the next to be written
    int rewindFilled_ = 0;
    int rewindTick_ = 0;
    int rewindInterval_ = 0;
    bool rewindSaveDue_ = false;
};
