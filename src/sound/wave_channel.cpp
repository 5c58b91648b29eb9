#include "sound/wave_channel.h"

namespace {

// In the setup register. Only the Advance has the bank bits.
constexpr u8 kDacOn = 0x80;
constexpr u8 kSecondBank = 0x40;
constexpr u8 kBothBanks = 0x20;

constexpr int kTicksPerCount = 2 * ChipChannel::kTicksPerClock;
constexpr int kStartDelay = 3 * kTicksPerCount;

// Above this frequency only a middling level is heard, once the timer has come down to the short period.
constexpr int kHighestAudible = 2043;
constexpr int kInaudibleDelay = 15 * ChipChannel::kTicksPerClock;
constexpr int kMiddleSample = 8;

using Bank = std::array<u8, chip::kWaveBankSize>;

constexpr Bank kMonoPattern{0x84, 0x40, 0x43, 0xAA, 0x2D, 0x78, 0x92, 0x3C,
                            0x60, 0x59, 0x59, 0xB0, 0x34, 0xB8, 0x2E, 0xDA};
constexpr Bank kColorPattern{0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF,
                             0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF};

int sampleIn(int byte, int position) {
    return position % 2 == 0 ? byte >> 4 : byte & 0xF;
}

int levelOf(int sample, int quarters) {
    return (sample * quarters >> 2) - ChipChannel::kDacBias;
}

}  // namespace

void WaveChannel::reset() {
    ChipChannel::reset();
    sampleBuffer = 0;
}

void WaveChannel::loadPowerOnPattern() {
    const Bank& pattern = context.model == ChipModel::Mono ? kMonoPattern : kColorPattern;
    std::ranges::copy(pattern, memory());
    std::ranges::copy(pattern, memory() + chip::kWaveBankSize);
}

bool WaveChannel::dacOn() const {
    return regs[kSetup] & kDacOn;
}

int WaveChannel::bankBits() const {
    return twoBanks ? regs[kSetup] & (kSecondBank | kBothBanks) : 0;
}

// The volume. The Advance has a third bit, which forces 75 %.
int WaveChannel::quarters() const {
    constexpr int kQuarters[] = {0, 4, 2, 1, 3, 3, 3, 3};
    return kQuarters[regs[kVolume] >> 5 & (twoBanks ? 7 : 3)];
}

int WaveChannel::period() const {
    return (kFrequencyLimit - frequency()) * kTicksPerCount;
}

// A playing channel owns the address lines. On the first model it owns the data lines too, except in the very clock in
// which it fetches.
u8* WaveChannel::memoryAt(u16 address) {
    int index = address;
    if (enabled && context.model == ChipModel::Mono) {
        if (delay > kTicksPerClock)
            return nullptr;
        index = (phase + 1) / 2;
    } else if (enabled) {
        index = phase / 2;
    }

    // Of two banks, the processor sees the one that is not selected.
    const int bank = twoBanks && !(regs[kSetup] & kSecondBank) ? chip::kWaveBankSize : 0;
    return memory() + bank + index % chip::kWaveBankSize;
}

void WaveChannel::write(int reg, u8 old) {
    const bool wasPlaying = enabled;
    if (writeLength(reg, old)) {
        const bool aboutToFetch = delay / kTicksPerCount == 1;
        if (context.model == ChipModel::Mono && wasPlaying && aboutToFetch)
            corruptMemory();
        phase = 0;
        delay = period() + kStartDelay;
    }
    if (!dacOn())
        enabled = false;
}

// On the first model a restart that meets a fetch copies what is being fetched to the start of the memory.
void WaveChannel::corruptMemory() {
    constexpr int kRowSize = 4;
    const int fetched = (phase + 1) / 2 % chip::kWaveBankSize;
    if (fetched < kRowSize)
        memory()[0] = memory()[fetched];
    else
        std::copy_n(memory() + fetched / kRowSize * kRowSize, kRowSize, memory());
}

// True when the samples to come will be heard.
bool WaveChannel::updateLevel(SoundTime time) {
    if (!output)
        return false;
    output->markModified();

    if (!dacOn()) {
        setLevel(time, context.model == ChipModel::Advance ? -kDacBias : 0);
        return false;
    }
    if (frequency() > kHighestAudible && delay <= kInaudibleDelay) {
        setLevel(time, levelOf(kMiddleSample, quarters()));
        return false;
    }
    setLevel(time, levelOf(enabled ? sampleIn(sampleBuffer, phase) : 0, quarters()));
    return enabled && quarters() != 0;
}

void WaveChannel::run(SoundTime time, SoundTime end) {
    const bool audible = updateLevel(time);

    time += delay;
    if (time < end) {
        // `phase` counts from the start of the selected bank; with both banks it runs on into the other one.
        const int phaseMask = (bankBits() & kBothBanks ? 2 * kBankSamples : kBankSamples) - 1;
        const int bankStart = bankBits() & kSecondBank ? kBankSamples : 0;
        const auto fetch = [&] { return memory()[(phase ^ bankStart) / 2]; };
        const int stepTicks = period();

        if (audible) {
            for (const int volume = quarters(); time < end; time += stepTicks) {
                phase = (phase + 1) & phaseMask;
                setLevel(time, levelOf(sampleIn(fetch(), phase), volume));
            }
        } else {
            const int skipped = stepsBefore(end, time, stepTicks);
            phase = (phase + skipped) & phaseMask;
            time += skipped * stepTicks;
        }
        if (enabled)
            sampleBuffer = fetch();
    }
    delay = time - end;
}
