/*
 * Keeps recent memory states in a ring of kSlots places. countTenFrames only marks a state as due;
 * takeDueState writes it later, and stepBack loads the newest and gives up its place.
 * `rewindSlot_` is where the next state goes, so the newest lies just before it.
 */
#include "shell/rewind_ring.h"

#include <algorithm>
#include <utility>

void RewindRing::setIntervalSeconds(int seconds) {
    rewindInterval_ = seconds * kTicksPerSecond;
    if (seconds == 0) {
        rewindBuffer_ = {};
        restart();
    } else if (rewindBuffer_.empty()) {
        // Allocated only when rewinding is switched on; going from one interval to another keeps
        // the states.
        rewindBuffer_ = Bytes(kSlots * kSlotBytes);
    }
}

void RewindRing::restart() {
    rewindFilled_ = 0;
    rewindTick_ = 0;
    rewindSaveDue_ = false;
}

void RewindRing::countTenFrames() {
    if (enabled() && ++rewindTick_ >= rewindInterval_) {
        rewindSaveDue_ = true;
        rewindTick_ = 0;
    }
}

void RewindRing::takeDueState(const CoreDriver& core) {
    // The mark is cleared even if writing fails, so the next try waits a whole interval. The ring
    // then does not advance.
    if (!std::exchange(rewindSaveDue_, false) || !core.writeMemState || !core.writeMemState(slot()))
        return;
    rewindSlot_ = (rewindSlot_ + 1) % kSlots;
    rewindFilled_ = std::min(rewindFilled_ + 1, kSlots);
}

bool RewindRing::stepBack(const CoreDriver& core) {
    if (rewindFilled_ == 0 || !core.readMemState)
        return false;
    // Adding kSlots - 1 steps back without going below zero: from place 0 it reaches the last.
    rewindSlot_ = (rewindSlot_ + kSlots - 1) % kSlots;
    --rewindFilled_;
    // The next state comes a full interval after the step.
    rewindTick_ = 0;
    return core.readMemState(slot());
}
