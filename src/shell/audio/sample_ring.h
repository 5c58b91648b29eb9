// The samples on their way from the machine's thread to the sound device's.
#pragma once

#include "common/types.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

class SampleRing {
public:
    explicit SampleRing(size_t capacity) : bytes_(capacity) {}

    void write(ByteView block);        // over the oldest samples when it does not fit
    void read(std::span<u8> samples);  // silence for what is not there
    void clear();

    size_t queued() const;
    size_t room() const { return bytes_.size() - queued(); }
    void waitForRoomAbove(size_t bytes, std::chrono::milliseconds limit);

private:
    void dropOldest(size_t count);

    Bytes bytes_;
    size_t oldest_ = 0;
    size_t queued_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable drained_;
};
