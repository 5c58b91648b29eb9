#include "sound/noise_channel.h"

namespace {

constexpr u8 kShortRegister = 0x08;  // in the frequency register

constexpr int kLongBits = 15;
constexpr int kShortBits = 7;
constexpr int kLongFeedback = 1 << (kLongBits - 1);
constexpr int kShortFeedback = kLongFeedback | 1 << (kShortBits - 1);

constexpr int kResetDelay = 4 * ChipChannel::kTicksPerClock;
constexpr int kTriggerDelay = 8 * ChipChannel::kTicksPerClock;

// At the fastest setting the register is clocked once in this many counts of the divider.
constexpr int kFastestClock = 8;
constexpr int kFirstStoppedShift = 14;

// The next bit out is not the present one.
bool aboutToFlip(int bits) {
    return (bits ^ bits >> 1) & 1;
}

int stepped(int bits, int feedback) {
    return (bits >> 1 & ~feedback) | (aboutToFlip(bits) ? feedback : 0);
}

// A new bit takes 14 steps to come round to the taps, so that many can be computed at once.
int skipLong(int bits, int steps) {
    while (steps > 0) {
        const int count = std::min(steps, kLongBits - 1);
        bits = (bits >> count | (bits ^ bits >> 1) << (kLongBits - count)) & NoiseChannel::kRegisterMask;
        steps -= count;
    }
    return bits;
}

// The short sequence repeats after 127 steps, once the unused upper bits have filled with it.
int skipShort(int bits, int steps) {
    constexpr int kUpperBits = kLongBits - kShortBits;
    constexpr int kCycle = (1 << kShortBits) - 1;
    if (steps > kUpperBits)
        steps = kUpperBits + (steps - kUpperBits) % kCycle;
    for (; steps > 0; --steps)
        bits = stepped(bits, kShortFeedback);
    return bits;
}

}  // namespace

void NoiseChannel::reset() {
    EnvelopeChannel::reset();
    divider = 0;
    delay = kResetDelay;
}

void NoiseChannel::write(int reg, u8 old) {
    if (writeEnvelope(reg, old)) {
        phase = kRegisterMask;
        delay = std::min(delay + kTriggerDelay, kLongestDelay);
    }
}

int NoiseChannel::dividerPeriod() const {
    constexpr int kDivisors[] = {1, 2, 4, 6, 8, 10, 12, 14};
    return kDivisors[regs[kFrequency] & 7] * kTicksPerClock;
}

// Gives the next change of level, or 0 when none will be heard.
int NoiseChannel::updateLevel(SoundTime time) {
    if (!drivesOutput(time))
        return 0;
    const int polarity = context.model == ChipModel::Advance ? -1 : 1;
    const bool high = (phase & 1) == 0;
    setLevel(time, polarity * (floorLevel() + (high ? swing() : 0)));
    return polarity * (high ? -swing() : swing());
}

// Counts the divider on to `end`, and tells when it first clocks the register from `time` on.
SoundTime NoiseChannel::runDivider(SoundTime time, SoundTime end) {
    const int period = dividerPeriod();
    const int cycle = kFastestClock << clockShift();
    const SoundTime firstCount = time + delay;
    const SoundTime firstClock = firstCount + ((divider ^ cycle / 2) & (cycle - 1)) * period;

    const int counts = stepsBefore(end, firstCount, period);
    divider = (divider - counts) & kDividerMask;
    delay = firstCount + counts * period - end;
    return firstClock;
}

void NoiseChannel::run(SoundTime time, SoundTime end) {
    int edge = updateLevel(time);
    time = runDivider(time, end);
    if (time >= end || clockShift() >= kFirstStoppedShift)
        return;

    const int stepTicks = dividerPeriod() * kFastestClock << clockShift();
    const bool isShort = regs[kFrequency] & kShortRegister;
    if (edge == 0) {
        phase = (isShort ? skipShort : skipLong)(phase, stepsBefore(end, time, stepTicks));
        return;
    }

    int bits = phase;
    for (const int feedback = isShort ? kShortFeedback : kLongFeedback; time < end; time += stepTicks) {
        if (aboutToFlip(bits)) {
            context.medSynth.addDelta(time, edge, *output);
            lastAmp += edge;
            edge = -edge;
        }
        bits = stepped(bits, feedback);
    }
    phase = bits;
}
