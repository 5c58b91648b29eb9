#include "shell/audio/direct_sound.h"

#include "common/host.h"
#include "common/sound_settings.h"

namespace {

constexpr size_t kRingBlocks = 10;
constexpr size_t kAmpleBlocks = 5;
constexpr size_t kLowBlocks = 3;
constexpr int kFramesGivenUpToCatchUp = 3;
constexpr std::chrono::milliseconds kLongestNap(50);
constexpr u32 kUnspecifiedFailure = 0xFFFFFFFF;  // the sound system explains in words instead

}  // namespace

DirectSound::DirectSound() : blockBytes_(soundBlockBytes()), ring_(kRingBlocks * blockBytes_) {}

bool DirectSound::openOutput() {
    device_.emplace(soundSampleRate(), [this](std::span<u8> samples) { ring_.read(samples); });
    if (device_->isOpen()) {
        announceOpen();
        return true;
    }
    const Message message = device_->hasSoundSystem() ? Message::CannotCreateSoundBuffer : Message::CannotCreateSound;
    const std::string text = formatMessage(message, kUnspecifiedFailure) + "\n" + device_->error();
    device_.reset();
    hostShowError(text);
    return false;
}

void DirectSound::playOutput() {
    if (device_)
        device_->setPlaying(true);
}

void DirectSound::suspendOutput() {
    if (device_)
        device_->setPlaying(false);
    soundQueueLow = false;
    framesToGiveUp_ = 0;
}

void DirectSound::stopOutput() {
    suspendOutput();
    ring_.clear();
}

void DirectSound::submitSamples() {
    if (!device_)
        return;
    if (soundWaitApplies()) {
        if (!device_->isPlaying())
            soundOutputPaused = true;
        if (!soundOutputPaused) {
            if (!waitForRoom())
                return;
            watchQueue();
        }
    }
    ring_.write({reinterpret_cast<const u8*>(soundSamples.data()), blockBytes_});
}

// A queue that was well filled and runs low is helped by a few frames that are not shown. One that stays low is not:
// the computer is too slow, and the user should at least see the game.
void DirectSound::watchQueue() {
    if (hasAmpleQueued()) {
        framesToGiveUp_ = kFramesGivenUpToCatchUp;
        soundQueueLow = false;
    } else if (ring_.queued() < kLowBlocks * blockBytes_ && framesToGiveUp_ > 0) {
        --framesToGiveUp_;
        soundQueueLow = true;
    }
}

ISound::Queue DirectSound::queueState() {
    return device_ && device_->isPlaying() ? QueuedSound::queueState() : Queue::Stalled;
}

bool DirectSound::hasAmpleQueued() {
    return ring_.queued() >= kAmpleBlocks * blockBytes_;
}

void DirectSound::nap() {
    ring_.waitForRoomAbove(blockBytes_, kLongestNap);
}
