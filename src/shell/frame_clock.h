// Holds a loop to a period by sleeping. It sleeps until a moment rather than for a time, so errors do not add up.
#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

class FrameClock {
public:
    using Seconds = std::chrono::duration<double>;

    // A caller that comes late may make up as much as `catchUp` in the ticks that follow; the rest is forgotten.
    void waitForTick(Seconds period, Seconds catchUp = {}) {
        tick_ = std::max<Moment>(tick_ + period, Clock::now() - catchUp);
        std::this_thread::sleep_until(tick_);
    }

private:
    using Clock = std::chrono::steady_clock;
    using Moment = std::chrono::time_point<Clock, Seconds>;

    Moment tick_;
};
