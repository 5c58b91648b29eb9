// The arithmetic of the colour effects, on colours of three five-bit channels.
#pragma once

#include "gba/video/lanes.h"

#include <algorithm>

namespace gba_video {

constexpr s16 kChannelMax = 31;

// A coefficient counts sixteenths, and its five bits can say no more than one whole.
inline Lanes blendCoefficient(int fieldValue) {
    return inEveryLane(std::min(fieldValue, 16));
}

template <class Operation, class... Colors> Lanes perChannel(Operation operation, Colors... colors) {
    const auto channel = [&](int shift) { return operation(colors >> shift & kChannelMax...) << shift; };
    return channel(0) | channel(5) | channel(10);
}

inline Lanes gbaAlphaBlend(Lanes second, Lanes first, Lanes evb, Lanes eva) {
    const auto mix = [=](Lanes b, Lanes a) { return minimum((b * evb + a * eva) >> 4, inEveryLane(kChannelMax)); };
    return perChannel(mix, second, first);
}

inline Lanes gbaBrightnessUp(Lanes colors, Lanes evy) {
    return perChannel([=](Lanes channel) { return channel + ((kChannelMax - channel) * evy >> 4); }, colors);
}

inline Lanes gbaBrightnessDown(Lanes colors, Lanes evy) {
    return perChannel([=](Lanes channel) { return channel - (channel * evy >> 4); }, colors);
}

}  // namespace gba_video
