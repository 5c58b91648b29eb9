/*
 * Plays blocks from soundSamples on an OpenAL source whose buffers go round. The first block
 * submitted primes the source with the whole set; after that, each submission takes back one
 * played buffer, refills it and queues it again. The count of played buffers, asked of OpenAL anew
 * each time, decides both whether there is room and whether plenty is queued. OpenAL is called
 * through al_, so the library has to be loaded before a device is opened.
 */
#include "shell/audio/openal_sound.h"

#include "common/sound_settings.h"
#include "shell/log.h"
#include "shell/tmb.h"

#include <thread>

namespace {

constexpr std::chrono::milliseconds kNap(8);  // half a block
// With four buffers, one played leaves 3 and is still ample; two played leave 2 and are not.
constexpr int kAmpleBuffers = 3;

}  // namespace

OpenAL::OpenAL() : buffers_(tmb->openAlBufferCount), rate_(soundSampleRate()) {}

OpenAL::~OpenAL() {
    closeDevice();
}

bool OpenAL::openOutput() {
    if (!loadOpenALLibrary(al_)) {
        hostErrorBox(Message::OpenAlMissing);
        return false;
    }
    // A configured device that does not open is not the end: null asks OpenAL for its default
    // device.
    const bool openedNamed = !tmb->openAlDevice.empty() && openDevice(tmb->openAlDevice.c_str());
    if (!openedNamed && !openDevice(nullptr)) {
        hostErrorBox(Message::NoSoundDevices);
        return false;
    }
    announceOpen();
    return true;
}

bool OpenAL::openDevice(const char* name) {
    device_ = al_.alcOpenDevice(name);
    context_ = device_ ? al_.alcCreateContext(device_, nullptr) : nullptr;
    if (context_ && al_.alcMakeContextCurrent(context_)) {
        al_.alGenBuffers(std::ssize(buffers_), buffers_.data());
        al_.alGenSources(1, &source_);
        if (al_.alGetError() == AL_NO_ERROR)
            return true;
    }
    closeDevice();
    return false;
}

// Releases in the order source, buffers, context, device, since each lives in the next. The checks
// let it clean up after an opening that got only part of the way, and make a second call harmless.
void OpenAL::closeDevice() {
    if (source_) {
        stopOutput();
        al_.alDeleteSources(1, &source_);
        al_.alDeleteBuffers(std::ssize(buffers_), buffers_.data());
        source_ = 0;
    }
    if (context_) {
        al_.alcMakeContextCurrent(nullptr);
        al_.alcDestroyContext(std::exchange(context_, nullptr));
    }
    if (device_)
        al_.alcCloseDevice(std::exchange(device_, nullptr));
}

void OpenAL::playOutput() {
    if (primed_ && sourceValue(AL_SOURCE_STATE) != AL_PLAYING)
        al_.alSourcePlay(source_);
}

void OpenAL::suspendOutput() {
    if (primed_ && sourceValue(AL_SOURCE_STATE) == AL_PLAYING)
        al_.alSourcePause(source_);
}

// A stopped source would play its whole queue again, so it gives the buffers up.
void OpenAL::stopOutput() {
    if (!std::exchange(primed_, false))
        return;
    al_.alSourceStop(source_);
    al_.alSourcei(source_, AL_BUFFER, AL_NONE);
}

void OpenAL::submitSamples() {
    if (!source_)
        return;
    if (!primed_)
        prime();
    else if (!replacePlayedBuffer())
        return;
    if (!soundOutputPaused)
        playOutput();
}

void OpenAL::prime() {
    // Each buffer gets the same block, so the queue is full from the start and the next block
    // needs a played buffer.
    for (const ALuint buffer : buffers_)
        queueBlock(buffer);
    primed_ = true;
}

// False when the block has to be dropped.
bool OpenAL::replacePlayedBuffer() {
    // With all its buffers played, the source has stopped by itself; unless output is paused,
    // playOutput starts it again once the block is queued.
    if (buffersPlayed() == std::ssize(buffers_))
        hostLogPrintf("OpenAL: Buffers were not refilled fast enough (%i)\n", starvations_++);
    if (!(soundWaitApplies() ? waitForRoom() : hasRoom()))
        return false;
    ALuint buffer = 0;
    al_.alSourceUnqueueBuffers(source_, 1, &buffer);
    queueBlock(buffer);
    return true;
}

void OpenAL::queueBlock(ALuint buffer) {
    al_.alBufferData(buffer, AL_FORMAT_STEREO16, soundSamples.data(), soundOutputBytes, rate_);
    al_.alSourceQueueBuffers(source_, 1, &buffer);
}

int OpenAL::sourceValue(ALenum name) const {
    ALint value = 0;
    al_.alGetSourcei(source_, name, &value);
    return value;
}

bool OpenAL::hasAmpleQueued() {
    return primed_ && std::ssize(buffers_) - buffersPlayed() >= kAmpleBuffers;
}

void OpenAL::nap() {
    std::this_thread::sleep_for(kNap);
}
