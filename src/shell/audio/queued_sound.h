// What the two sound back ends share: the wait for room in the device's queue, which is what holds a game to its speed.
#pragma once

#include "shell/audio/sound_output.h"

// The speed button, the throttle and "synchronize" off each take the clock away from the sound device.
bool soundWaitApplies();

class QueuedSound : public ISound {
public:
    Queue queueState() override;

protected:
    virtual bool hasRoom() = 0;  // for one more block
    virtual bool hasAmpleQueued() = 0;
    virtual void nap() = 0;  // until there may be room

    // False when the device has taken nothing for half a second; it is not waited for again until it has.
    bool waitForRoom();

    static void announceOpen();

private:
    bool stalled_ = false;
};
