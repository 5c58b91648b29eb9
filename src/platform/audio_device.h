// The system's default sound device, playing 16-bit stereo. It asks for samples from a thread of its own.
#pragma once

#include "platform/sdl_subsystem.h"

#include <functional>
#include <string>

class AudioDevice {
public:
    using Source = std::function<void(std::span<u8> samples)>;  // must fill all of them

    // The device begins paused.
    AudioDevice(int sampleRate, Source source);
    ~AudioDevice();

    bool isOpen() const { return id_ != 0; }
    bool hasSoundSystem() const { return sdl_.started(); }
    const std::string& error() const { return error_; }  // why it is not open

    void setPlaying(bool playing);  // the source is not called once this has returned for false
    bool isPlaying() const;

private:
    SdlSubsystem sdl_;
    Source source_;
    u32 id_ = 0;
    bool held_ = false;  // the device's lock, which keeps its thread asleep
    std::string error_;
};
