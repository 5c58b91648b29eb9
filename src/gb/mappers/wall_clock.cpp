#include "gb/mappers/wall_clock.h"

#include "common/host.h"

#include <utility>

namespace {

// Adds `units` to a counter of `range` values, and gives what goes on to the next one.
s64 advance(u32& counter, s64 units, u32 range) {
    counter += units % range;
    const bool carry = counter >= range;
    if (carry)
        counter -= range;
    return units / range + carry;
}

}  // namespace

s64 DmgTimeOfDay::catchUp(s64& lastUpdate) {
    const s64 now = hostUnixTime();
    const s64 then = std::exchange(lastUpdate, now);
    if (then < 0 || then >= now)
        return 0;
    return advance(hours, advance(minutes, advance(seconds, now - then, 60), 60), 24);
}

void DmgTimeOfDay::setTo(const std::tm& time) {
    seconds = time.tm_sec;
    minutes = time.tm_min;
    hours = time.tm_hour;
}
