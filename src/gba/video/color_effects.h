// The arithmetic of the colour effects, on colours of three five-bit channels. No step needs more than 16 bits, which
// lets a loop over these run eight pixels at a time.
#pragma once

#include "common/types.h"

#include <algorithm>

namespace gba_video {

constexpr s16 kChannelMax = 31;

// A coefficient counts sixteenths, and its five bits can say no more than one whole.
constexpr u16 blendCoefficient(int fieldValue) {
    return std::min(fieldValue, 16);
}

template <class Operation, class... Colors> constexpr u16 perChannel(Operation operation, Colors... colors) {
    const auto channel = [&](int shift) -> u16 {
        return operation(static_cast<u16>(colors >> shift & kChannelMax)...) << shift;
    };
    return channel(0) | channel(5) | channel(10);
}

constexpr s16 sixteenths(u16 count) {
    return count >> 4;
}

constexpr u16 gbaAlphaBlend(u16 second, u16 first, u16 evb, u16 eva) {
    const auto mix = [=](u16 b, u16 a) { return std::min(sixteenths(b * evb + a * eva), kChannelMax); };
    return perChannel(mix, second, first);
}

constexpr u16 gbaBrightnessUp(u16 color, u16 evy) {
    return perChannel([=](u16 channel) { return channel + sixteenths((kChannelMax - channel) * evy); }, color);
}

constexpr u16 gbaBrightnessDown(u16 color, u16 evy) {
    return perChannel([=](u16 channel) { return channel - sixteenths(channel * evy); }, color);
}

}  // namespace gba_video
