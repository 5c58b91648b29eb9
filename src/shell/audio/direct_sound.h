// Sound back end 0: a ring of ten blocks, which the system's sound device drains.
#pragma once

#include "platform/audio_device.h"
#include "shell/audio/queued_sound.h"
#include "shell/audio/sample_ring.h"

#include <optional>

class DirectSound final : public QueuedSound {
public:
    DirectSound();

    bool openOutput() override;
    void playOutput() override;
    void suspendOutput() override;
    void stopOutput() override;
    void submitSamples() override;
    Queue queueState() override;

private:
    bool hasRoom() override { return ring_.room() > blockBytes_; }
    bool hasAmpleQueued() override;
    void nap() override;
    void watchQueue();

    size_t blockBytes_;
    SampleRing ring_;
    std::optional<AudioDevice> device_;  // after the ring, which its thread reads until it is closed
    int framesToGiveUp_ = 0;
};
