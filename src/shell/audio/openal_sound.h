// Sound back end 1: one OpenAL source that plays a queue of "oalBufferCount" buffers, each holding a block.
#pragma once

#include "platform/openal_library.h"
#include "shell/audio/queued_sound.h"

class OpenAL final : public QueuedSound {
public:
    OpenAL();
    ~OpenAL() override;

    bool openOutput() override;
    void playOutput() override;
    void suspendOutput() override;
    void stopOutput() override;
    void submitSamples() override;

private:
    bool hasRoom() override { return buffersPlayed() > 0; }
    bool hasAmpleQueued() override;
    void nap() override;

    bool openDevice(const char* name);
    void closeDevice();
    void prime();
    bool replacePlayedBuffer();
    void queueBlock(ALuint buffer);
    int sourceValue(ALenum name) const;
    int buffersPlayed() const { return sourceValue(AL_BUFFERS_PROCESSED); }

    OpenALLibrary al_{};
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<ALuint> buffers_;
    ALuint source_ = 0;
    int rate_;
    bool primed_ = false;  // the source has its buffers
    int starvations_ = 0;
};
