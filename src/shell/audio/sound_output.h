// A sound back end plays the blocks that the machines mix. With "synchronize" on, its queue is also the emulator's
// clock: a block waits until the device has room for it.
#pragma once

#include "shell/preferences.h"

#include <memory>

// The queue is running dry: the next frame is not presented, to catch up. Whoever skips that frame clears it.
inline bool soundQueueLow = false;

class ISound {
public:
    virtual ~ISound() = default;

    // Sets `soundOutputBytes` and `soundOutputOn`. A failure has been shown to the user; delete the back end then.
    virtual bool openOutput() = 0;

    virtual void playOutput() = 0;     // starts or continues
    virtual void suspendOutput() = 0;  // stops and keeps what is queued
    virtual void stopOutput() = 0;     // stops and drops what is queued
    virtual void submitSamples() = 0;  // queues the block in `soundSamples`

    enum class Queue {
        Short,    // the machine had better hurry
        Ample,    // it can afford to wait for a frame's proper moment
        Stalled,  // the device has stopped taking sound
    };
    virtual Queue queueState() = 0;
};

std::unique_ptr<ISound> createSound(AudioApi api);

// Call once for every emulated frame. Wherever the wait for sound applies, it spaces the frames evenly, and it keeps
// the time alone when sound is wanted but no device takes it.
void paceFrameWithSound();
