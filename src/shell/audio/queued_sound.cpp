/*
 * Holds the machine back until the device's queue has room, and remembers when the device has
 * stopped taking sound.
 */
#include "shell/audio/queued_sound.h"

#include "common/run_settings.h"
#include "common/sound_settings.h"
#include "shell/tmb.h"

#include <chrono>

namespace {

constexpr std::chrono::milliseconds kPatience(500);

}  // namespace

bool soundWaitApplies() {
    return tmb->synchronizeOn && tmb->throttlePercent == 0 && !speedButtonHeld;
}

ISound::Queue QueuedSound::queueState() {
    return stalled_ ? Queue::Stalled : hasAmpleQueued() ? Queue::Ample : Queue::Short;
}

bool QueuedSound::waitForRoom() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!hasRoom()) {
        // Once stalled, a call looks for room just once and gives up without a nap, so a dead
        // device costs the half second only the first time.
        if (stalled_ || std::chrono::steady_clock::now() >= deadline) {
            stalled_ = true;
            return false;
        }
        nap();
    }
    stalled_ = false;
    return true;
}

void QueuedSound::announceOpen() {
    soundOutputBytes = soundBlockBytes();
    soundOutputOn = true;
}
