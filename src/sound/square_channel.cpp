#include "sound/square_channel.h"

namespace {

constexpr int kTicksPerCount = 4 * ChipChannel::kTicksPerClock;

// Above this frequency, 21 kHz, only the average level is heard, once the timer has come down to the short period.
constexpr int kHighestAudible = 2041;
constexpr int kInaudibleDelay = 8 * kTicksPerCount;

constexpr u8 kSweepSubtracts = 0x08;

// The wave is high for the first `length` steps, counted from `offset` steps before phase 0.
struct Duty {
    int offset;
    int length;
};

Duty dutyOf(u8 lengthRegister, ChipModel model) {
    constexpr Duty kDuties[] = {{1, 1}, {1, 2}, {3, 4}, {7, 6}};
    const Duty duty = kDuties[lengthRegister >> 6];
    if (model == ChipModel::Advance)  // upside down
        return {duty.offset - duty.length, SquareChannel::kSteps - duty.length};
    return duty;
}

int wrapStep(int step) {
    return step & (SquareChannel::kSteps - 1);
}

}  // namespace

void SquareChannel::reset() {
    EnvelopeChannel::reset();
    delay = kLongestDelay;  // the timer stands still until the first trigger
}

int SquareChannel::period() const {
    return (kFrequencyLimit - frequency()) * kTicksPerCount;
}

bool SquareChannel::write(int reg, u8 old) {
    const bool triggered = writeEnvelope(reg, old);
    if (triggered)
        delay = period() + delay % kTicksPerCount;  // the prescaler is not reloaded
    return triggered;
}

// Gives the next change of level, or 0 when none will be heard.
int SquareChannel::updateLevel(SoundTime time, bool high, int highSteps) {
    if (!drivesOutput(time))
        return 0;
    if (frequency() > kHighestAudible && delay < kInaudibleDelay) {
        setLevel(time, floorLevel() + swing() * highSteps / kSteps);
        return 0;
    }
    setLevel(time, floorLevel() + (high ? swing() : 0));
    return high ? -swing() : swing();
}

void SquareChannel::run(SoundTime time, SoundTime end) {
    const Duty duty = dutyOf(regs[kLength], context.model);
    const int step = wrapStep(phase + duty.offset);
    const bool high = step < duty.length;
    int edge = updateLevel(time, high, duty.length);

    const int stepTicks = period();
    const SoundTime firstStep = time + delay;
    if (edge != 0) {
        time = firstStep + ((high ? duty.length : kSteps) - step - 1) * stepTicks;
        for (; time < end; edge = -edge) {
            context.goodSynth.addDelta(time, edge, *output);
            lastAmp += edge;
            time += (edge > 0 ? duty.length : kSteps - duty.length) * stepTicks;
        }
    }

    const int steps = stepsBefore(end, firstStep, stepTicks);
    phase = wrapStep(phase + steps);
    delay = firstStep + steps * stepTicks - end;
}

void SweepSquareChannel::reset() {
    SquareChannel::reset();
    sweepFrequency = 0;
    sweepDelay = 0;
    sweepEnabled = false;
    sweepNegate = false;
}

void SweepSquareChannel::write(int reg, u8 old) {
    // Turning from subtraction to addition reads as an overflow.
    if (reg == kSetup && sweepEnabled && sweepNegate && !(regs[kSetup] & kSweepSubtracts))
        enabled = false;

    if (!SquareChannel::write(reg, old))
        return;
    sweepFrequency = frequency();
    sweepNegate = false;
    sweepDelay = periodOrLongest(sweepPeriod());
    sweepEnabled = sweepPeriod() != 0 || sweepShift() != 0;
    if (sweepShift() != 0)
        calculateSweep();
}

// The next frequency. Merely computing one that overflows ends the note.
int SweepSquareChannel::calculateSweep() {
    sweepNegate = regs[kSetup] & kSweepSubtracts;
    const int change = sweepFrequency >> sweepShift();
    const int next = sweepNegate ? sweepFrequency - change : sweepFrequency + change;
    if (next >= kFrequencyLimit)
        enabled = false;
    return next;
}

void SweepSquareChannel::clockSweep() {
    if (--sweepDelay > 0)
        return;
    sweepDelay = periodOrLongest(sweepPeriod());
    if (!sweepEnabled || sweepPeriod() == 0)
        return;

    const int next = calculateSweep();
    if (next < kFrequencyLimit && sweepShift() != 0) {
        sweepFrequency = next;
        regs[kFrequency] = next & 0xFF;
        regs[kControl] = (regs[kControl] & ~7) | next >> 8;
    }
    calculateSweep();  // it looks one step ahead
}
