/*
 * Carries bytes between two threads in a ring described by oldest_ and queued_, both guarded by
 * one mutex. A writer that is too fast loses the oldest samples, and a reader that is too fast
 * gets zeros.
 */
#include "shell/audio/sample_ring.h"

#include <algorithm>

void SampleRing::write(ByteView block) {
    const std::scoped_lock lock(mutex_);
    if (queued_ + block.size() > bytes_.size())
        dropOldest(queued_ + block.size() - bytes_.size());
    // In a ring of 10 bytes with oldest_ 6 and queued_ 2, a block of 4 starts at 8: two bytes go
    // there and two at the front.
    const size_t end = (oldest_ + queued_) % bytes_.size();
    const size_t beforeWrap = std::min(block.size(), bytes_.size() - end);
    std::ranges::copy(block.first(beforeWrap), bytes_.begin() + end);
    std::ranges::copy(block.subspan(beforeWrap), bytes_.begin());
    queued_ += block.size();
}

void SampleRing::read(std::span<u8> samples) {
    const std::scoped_lock lock(mutex_);
    const size_t count = std::min(samples.size(), queued_);
    const size_t beforeWrap = std::min(count, bytes_.size() - oldest_);
    auto next = std::copy_n(bytes_.begin() + oldest_, beforeWrap, samples.begin());
    next = std::copy_n(bytes_.begin(), count - beforeWrap, next);
    std::fill(next, samples.end(), 0);
    dropOldest(count);
    drained_.notify_one();
}

void SampleRing::clear() {
    const std::scoped_lock lock(mutex_);
    queued_ = 0;
}

size_t SampleRing::queued() const {
    const std::scoped_lock lock(mutex_);
    return queued_;
}

void SampleRing::waitForRoomAbove(size_t bytes, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    drained_.wait_for(lock, limit, [&] { return bytes_.size() - queued_ > bytes; });
}

// The caller holds the mutex, and count must not exceed queued_, which is unsigned.
void SampleRing::dropOldest(size_t count) {
    oldest_ = (oldest_ + count) % bytes_.size();
    queued_ -= count;
}
