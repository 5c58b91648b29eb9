#include "sound/chip_channel.h"

namespace {

constexpr u8 kLengthEnable = 0x40;  // in the control register

// In the volume register, below the starting volume.
constexpr u8 kEnvelopeRises = 0x08;
constexpr u8 kEnvelopePeriod = 0x07;

}  // namespace

void ChipChannel::reset() {
    output = nullptr;
    lastAmp = 0;
    delay = 0;
    phase = 0;
    enabled = false;
}

bool ChipChannel::lengthEnabled() const {
    return regs[kControl] & kLengthEnable;
}

void ChipChannel::clockLength() {
    if (lengthEnabled() && lengthCounter != 0 && --lengthCounter == 0)
        enabled = false;
}

bool ChipChannel::writeLength(int reg, u8 old) {
    if (reg == kLength)
        lengthCounter = maxLength - regs[kLength] % maxLength;
    if (reg != kControl)
        return false;

    // The counter's clock is a square wave gated by the enable bit. Opening the gate while the wave is high, which is
    // just after a length step, counts as an edge.
    const bool clockHigh = lengthEnabled() && context.framePhase % 2 == 1;
    if (clockHigh && !(old & kLengthEnable) && lengthCounter != 0)
        --lengthCounter;

    const bool triggered = regs[kControl] & chip::kTrigger;
    if (triggered && lengthCounter == 0)
        lengthCounter = clockHigh ? maxLength - 1 : maxLength;
    enabled = (enabled || triggered) && lengthCounter != 0;
    return triggered;
}

void EnvelopeChannel::reset() {
    ChipChannel::reset();
    envDelay = 0;
    volume = 0;
}

bool EnvelopeChannel::drivesOutput(SoundTime time) {
    if (!output)
        return false;
    output->markModified();
    if (!dacOn())
        setLevel(time, 0);
    return dacOn();
}

void EnvelopeChannel::clockEnvelope() {
    if (!envEnabled || --envDelay > 0)
        return;
    const int period = regs[kVolume] & kEnvelopePeriod;
    envDelay = periodOrLongest(period);
    if (period == 0)
        return;

    const int next = regs[kVolume] & kEnvelopeRises ? volume + 1 : volume - 1;
    envEnabled = next >= 0 && next <= kMaxVolume;
    if (envEnabled)
        volume = next;
}

bool EnvelopeChannel::writeEnvelope(int reg, u8 old) {
    const bool triggered = writeLength(reg, old);
    if (triggered)
        restartEnvelope();
    if (reg == kVolume)
        disturbVolume(old);
    if (!dacOn())
        enabled = false;
    return triggered;
}

void EnvelopeChannel::restartEnvelope() {
    volume = regs[kVolume] >> 4;
    envEnabled = true;
    envDelay = periodOrLongest(regs[kVolume] & kEnvelopePeriod);
    if (context.framePhase == chip::kEnvelopeStep)
        ++envDelay;  // too close to count
}

// Writing the register sends stray clocks into the volume counter. Games use that to change the volume of a note
// without restarting it.
void EnvelopeChannel::disturbVolume(u8 old) {
    const bool wasRising = old & kEnvelopeRises;
    const bool wasHeld = (old & kEnvelopePeriod) == 0;
    const bool turned = (old ^ regs[kVolume]) & kEnvelopeRises;

    int strayClocks;
    if (context.model != ChipModel::Advance)
        strayClocks = wasHeld && envEnabled ? 1 : wasRising ? 0 : 2;
    else if (turned)
        strayClocks = wasRising ? 0 : wasHeld ? 1 : 2;
    else
        strayClocks = wasRising && wasHeld ? 1 : 0;

    volume += strayClocks;
    volume = (turned ? -volume : volume) & kMaxVolume;

    if ((regs[kVolume] & kEnvelopePeriod) && envDelay == kLongestPeriod) {
        envDelay = 1;
        clockEnvelope();
    }
}
