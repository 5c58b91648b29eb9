/*
 * Computes the sound chip's output and registers lazily: the channels stand still until a write, a
 * read or the end of a frame calls advanceTo(), which runs them slice by slice and clocks lengths,
 * sweep and envelopes between slices. Registers and wave memory live in regs_, which the channels
 * read through pointers. handleWrite() first catches up to the write's time, then stores the byte
 * and applies its side effects. Channels send level changes, not levels, to their buffers, so
 * lastAmp must match what was sent. Times count from the start of the current frame, and
 * endFrame() moves them back.
 */
#include "rules_chip.h"

#include <algorithm>

namespace {

// Register indexes: the address less 0xFF10.
constexpr int kNR10 = 0x00, kNR30 = 0x0A, kNR32 = 0x0C, kNR43 = 0x12, kNR50 = 0x14, kNR51 = 0x15, kNR52 = 0x16;
constexpr int kWave = 0x20;

// Steps of eight: the wave is high while (phase + offset) & 7 is below the length, so the duties
// are 1/8, 2/8, 4/8 and 6/8.
constexpr int kDutyOffset[4] = {1, 1, 3, 7};
constexpr int kDutyLength[4] = {1, 2, 4, 6};
constexpr int kNoiseDivisor[8] = {1, 2, 4, 6, 8, 10, 12, 14};
// Quarters of full level: a nibble of 12 with multiplier 3 gives 12 * 16 * 3 >> 6 = 9. The upper
// four entries are reached only when agbMask_ is set.
constexpr int kWaveMultiplier[8] = {0, 4, 2, 1, 3, 3, 3, 3};
constexpr u8 kReadMasks[32] = {0x80, 0x3F, 0x00, 0xFF, 0xBF, 0xFF, 0x3F, 0x00, 0xFF, 0xBF, 0x7F,
                               0xFF, 0x9F, 0xFF, 0xBF, 0xFF, 0xFF, 0x00, 0x00, 0xBF, 0x00, 0x00,
                               0x70, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr u8 kMonoWave[16] = {0x84, 0x40, 0x43, 0xAA, 0x2D, 0x78, 0x92, 0x3C,
                              0x60, 0x59, 0x59, 0xB0, 0x34, 0xB8, 0x2E, 0xDA};

int periodOr8(int period) {
    return period ? period : 8;
}

}  // namespace

RulesChip::RulesChip() {
    for (int i = 0; i < 4; ++i)
        channels_[i].regs = &regs_[5 * i];
    powerReset(false, Color);
}

// Two banks imply the Advance. The routes in outputs survive, but no channel is heard until a
// write to NR51 selects one again, because the registers are cleared.
void RulesChip::powerReset(bool twoBanks, Model model) {
    model_ = twoBanks ? Advance : model;
    agbMask_ = twoBanks ? 0xFF : 0;
    for (Channel& channel : channels_)
        channel.dacOffAmp = 0;
    // Matches the -7 of a silent wave, so turning the converter off makes no step.
    if (model_ == Advance)
        channels_[2].dacOffAmp = -7;
    frameTime_ = lastTime_ = framePhase_ = 0;
    resetRegisters();
    for (int i = 0; i < 4; ++i)
        channels_[i].lengthCounter = i == 2 ? 256 : 64;
    for (int i = 0; i < 16; ++i)
        regs_[kWave + i] = regs_[kWave + 16 + i] = model_ == Mono ? kMonoWave[i] : i % 2 ? 0xFF : 0x00;
}

void RulesChip::resetRegisters() {
    // Stops short of wave memory, which keeps its contents through a power switch.
    std::fill_n(regs_.begin(), kWave, 0);
    for (Channel& channel : channels_) {
        channel.output = nullptr;
        // The level is forgotten without a delta: call silence() first, or clear the buffers, or
        // the old level stays in them.
        channel.lastAmp = channel.phase = 0;
        channel.enabled = false;
    }
    for (const int square : {0, 1}) {
        channels_[square].delay = 0x40000000;
        channels_[square].envDelay = channels_[square].volume = 0;
    }
    sweepFrequency_ = sweepDelay_ = 0;
    sweepEnabled_ = sweepNegate_ = false;
    channels_[2].delay = 0;
    sampleBuffer_ = 0;
    channels_[3].envDelay = channels_[3].volume = 0;
    channels_[3].delay = 16;
    divider_ = 0;
    applyVolume();
}

void RulesChip::applyVolume() {
    // Both sides take the louder setting: 0x35 gives max(5, 3) + 1 = 6, a unit of 0.0075 at volume
    // 1.
    const double unit = (std::max(regs_[kNR50] & 7, regs_[kNR50] >> 4 & 7) + 1) * volume_ * 0.00125;
    goodSynth_.setVolumeUnit(unit);
    medSynth_.setVolumeUnit(unit);
}

void RulesChip::setVolume(double volume) {
    volume_ = volume;
    applyVolume();
}

int RulesChip::selection(int channel) const {
    // Bit 0 is right and bit 1 left, matching the order of outputs: for channel 1, 0x20 gives 0x20
    // >> 4 & 2 = 2, left.
    return (regs_[kNR51] >> channel & 1) | (regs_[kNR51] >> (channel + 3) & 2);
}

void RulesChip::routeChannel(ChannelOutputs outputs, int index) {
    if (!outputs.centre || !outputs.left || !outputs.right)
        outputs.left = outputs.right = outputs.centre;
    for (int i = 0; i < 4; ++i) {
        if (index == i || index == 4) {
            channels_[i].outputs = {nullptr, outputs.right, outputs.left, outputs.centre};
            channels_[i].output = channels_[i].outputs[selection(i)];
        }
    }
}

void RulesChip::emit(Channel& channel, SoundTime time, int amp) {
    channel.output->markModified();
    if (amp != channel.lastAmp) {
        medSynth_.addDelta(time, amp - channel.lastAmp, *channel.output);
        channel.lastAmp = amp;
    }
}

void RulesChip::silence(Channel& channel) {
    if (channel.lastAmp == 0)
        return;
    // The buffer adds up deltas, so the level is taken back where it was sent, at the time reached
    // so far.
    if (channel.output)
        medSynth_.addDelta(lastTime_, -channel.lastAmp, *channel.output);
    channel.lastAmp = 0;
}

void RulesChip::reselect() {
    for (int i = 0; i < 4; ++i) {
        Delta_Buffer* const output = channels_[i].outputs[selection(i)];
        if (output != channels_[i].output) {
            silence(channels_[i]);
            channels_[i].output = output;
        }
    }
}

// The frame sequencer's clocks.

void RulesChip::clockLength(Channel& channel) {
    if ((channel.regs[4] & 0x40) && channel.lengthCounter != 0 && --channel.lengthCounter == 0)
        channel.enabled = false;
}

void RulesChip::clockEnvelope(Channel& channel) {
    if (!channel.envEnabled || --channel.envDelay > 0)
        return;
    // A period of 0 still reloads the delay, with 8, but leaves the volume alone; writeEnvelope()
    // looks for that 8.
    channel.envDelay = periodOr8(channel.regs[2] & 7);
    if ((channel.regs[2] & 7) == 0)
        return;
    const int volume = channel.volume + (channel.regs[2] & 8 ? 1 : -1);
    if (volume >= 0 && volume <= 15)
        channel.volume = volume;
    else
        channel.envEnabled = false;
}

void RulesChip::sweep(bool store) {
    int delta = sweepFrequency_ >> (regs_[kNR10] & 7);
    sweepNegate_ = regs_[kNR10] & 8;
    if (sweepNegate_)
        delta = -delta;
    const int next = sweepFrequency_ + delta;
    if (next > 2047) {
        channels_[0].enabled = false;
    } else if ((regs_[kNR10] & 7) && store) {
        sweepFrequency_ = next;
        regs_[3] = next & 0xFF;
        regs_[4] = (regs_[4] & ~7) | next >> 8;
    }
}

void RulesChip::clockSweep() {
    if (--sweepDelay_ > 0)
        return;
    sweepDelay_ = periodOr8(regs_[kNR10] >> 4 & 7);
    if (sweepEnabled_ && (regs_[kNR10] & 0x70)) {
        // The second pass only checks for overflow: 1024 with shift 1 stores 1536, then finds 2304
        // and turns the channel off at once.
        sweep(true);
        sweep(false);
    }
}

// The channels, one waveform step at a time.

void RulesChip::runSquare(Channel& channel, SoundTime time, SoundTime end) {
    const int duty = channel.regs[1] >> 6;
    int offset = kDutyOffset[duty];
    int length = kDutyLength[duty];
    // The Advance is high exactly where the others are low: duty 3 goes from offset 7, length 6 to
    // offset 1, length 2.
    if (model_ == Advance) {
        offset -= length;
        length = 8 - length;
    }
    int ph = (channel.phase + offset) & 7;
    // From here vol becomes the next change to send, with its sign; 0 means no edges, which also
    // keeps the loop away from a null output.
    int vol = 0;
    if (channel.output) {
        int amp = channel.dacOffAmp;
        if (!channel.dacOff()) {
            vol = channel.enabled ? channel.volume : 0;
            amp = model_ == Advance ? -(vol >> 1) : -7;
            // Periods of 96 ticks or less are played as their average: volume 12 at length 4 adds
            // 12 * 4 >> 3 = 6, with no edges.
            if (channel.frequency() > 2041 && channel.delay < 128) {
                amp += (vol * length) >> 3;
                vol = 0;
            }
            if (ph < length) {
                amp += vol;
                vol = -vol;
            }
        }
        emit(channel, time, amp);
    }

    time += channel.delay;
    if (time < end) {
        const int period = (2048 - channel.frequency()) * 16;
        int edges = 0;
        int firstEdge = 0;
        for (; time < end; time += period) {
            ph = (ph + 1) & 7;
            if (vol != 0 && (ph == 0 || ph == length)) {
                goodSynth_.addDelta(time, vol, *channel.output);
                if (edges++ == 0)
                    firstEdge = vol;
                vol = -vol;
            }
        }
        // Edges alternate in sign, so pairs cancel and an odd count leaves the first.
        if (edges % 2)
            channel.lastAmp += firstEdge;
        channel.phase = (ph - offset) & 7;
    }
    channel.delay = time - end;
}

void RulesChip::runWave(SoundTime time, SoundTime end) {
    Channel& channel = channels_[2];
    const int multiplier = kWaveMultiplier[regs_[kNR32] >> 5 & (agbMask_ | 3)];
    bool playing = false;
    if (channel.output) {
        int amp = channel.dacOffAmp;
        if (regs_[kNR30] & 0x80) {
            int raw = 128;
            if (channel.frequency() < 2044 || channel.delay > 60) {
                playing = multiplier != 0 && channel.enabled;
                // Taken from the byte fetched last, so a write to wave memory is not heard before
                // the next step.
                const int nibble = channel.phase % 2 == 0 ? sampleBuffer_ >> 4 : sampleBuffer_ & 15;
                raw = nibble * 16 * playing;
            }
            amp = ((raw * multiplier) >> 6) - 7;
        }
        emit(channel, time, amp);
    }

    time += channel.delay;
    if (time < end) {
        const int flags = regs_[kNR30] & agbMask_;
        const int size64 = flags & 0x20;
        const int mask = size64 ? 63 : 31;
        int swap = 0;
        const u8* base = waveRam();
        // With 64 steps the base stays at bank 0 and the phase is flipped by 32 to begin in bank
        // 1; with 32 steps the base moves there instead.
        if (flags & 0x40) {
            base += 16 - size64 / 2;
            swap = size64;
        }
        int ph = ((channel.phase ^ swap) + 1) & mask;
        const int period = (2048 - channel.frequency()) * 8;
        int level = channel.lastAmp + 7;
        for (; time < end; time += period) {
            const int nibble = ph % 2 == 0 ? base[ph >> 1] >> 4 : base[ph >> 1] & 15;
            const int sample = (nibble * 16 * multiplier) >> 6;
            if (playing && sample != level) {
                medSynth_.addDelta(time, sample - level, *channel.output);
                level = sample;
            }
            ph = (ph + 1) & mask;
        }
        if (playing)
            channel.lastAmp = level - 7;
        const int last = (ph - 1) & mask;
        if (channel.enabled)
            sampleBuffer_ = base[last >> 1];
        channel.phase = last ^ swap;
    }
    channel.delay = time - end;
}

void RulesChip::runNoise(SoundTime time, SoundTime end) {
    Channel& channel = channels_[3];
    int vol = 0;
    if (channel.output) {
        int amp = channel.dacOffAmp;
        if (!channel.dacOff()) {
            vol = channel.enabled ? channel.volume : 0;
            amp = model_ == Advance ? -(vol >> 1) : -7;
            if ((channel.phase & 1) == 0) {
                amp += vol;
                vol = -vol;
            }
        }
        if (model_ == Advance) {
            amp = -amp;
            vol = -vol;
        }
        emit(channel, time, amp);
    }

    const int shift = regs_[kNR43] >> 4;
    const int cycle = 8 << shift;
    const int count = kNoiseDivisor[regs_[kNR43] & 7] * 4;
    const SoundTime remaining = end - channel.delay - time;
    // The shift register is clocked when the low bits of divider_ reach half a cycle: with shift 0
    // the cycle is 8, and from 0 that takes four counts.
    time += channel.delay + (((cycle >> 1) ^ divider_) & (cycle - 1)) * count;
    // Counts are rounded up: delay 16, 100 ticks and a count of 8 leave 84, so 11 counts pass and
    // the next is due 4 ticks after the end.
    const int counts = remaining < 0 ? 0 : (remaining + count - 1) / count;
    channel.delay = counts * count - remaining;
    divider_ = (divider_ - counts) & 0x1FFFF;

    // The divider is already up to date, since it runs on even when the shift register does not.
    if (time >= end || shift >= 14)
        return;
    const int period = kNoiseDivisor[regs_[kNR43] & 7] * 32 << shift;
    const int feedback = regs_[kNR43] & 8 ? 0x4040 : 0x4000;
    int delta = -vol;
    int deltas = 0;
    int firstDelta = 0;
    for (; time < end; time += period) {
        // Bit 1 moves into bit 0, so the output changes exactly when they differ, which is also
        // when the feedback bits are set.
        const bool changed = (channel.phase ^ channel.phase >> 1) & 1;
        channel.phase = (channel.phase >> 1) & ~feedback;
        if (!changed)
            continue;
        channel.phase |= feedback;
        delta = -delta;
        if (vol != 0) {
            medSynth_.addDelta(time, delta, *channel.output);
            if (deltas++ == 0)
                firstDelta = delta;
        }
    }
    if (deltas % 2)
        channel.lastAmp += firstDelta;
}

void RulesChip::advanceTo(SoundTime end) {
    for (;;) {
        const SoundTime time = std::min(frameTime_, end);
        runSquare(channels_[0], lastTime_, time);
        runSquare(channels_[1], lastTime_, time);
        runWave(lastTime_, time);
        runNoise(lastTime_, time);
        lastTime_ = time;
        // A sequencer step due exactly at end waits for the next call, so a write at that moment
        // comes before it.
        if (time == end)
            return;

        frameTime_ += 8192 * 4;
        // framePhase_ now names the step to come, which writeControl() and the trigger code rely
        // on.
        const int step = framePhase_++;
        if (step == 2 || step == 6)
            clockSweep();
        if (step % 2 == 0)
            for (Channel& channel : channels_)
                clockLength(channel);
        if (step == 7) {
            framePhase_ = 0;
            for (const int i : {0, 1, 3})
                clockEnvelope(channels_[i]);
        }
    }
}

void RulesChip::endFrame(SoundTime length) {
    if (lastTime_ < length)
        advanceTo(length);
    // Only absolute times move; the channels' delays already count from lastTime_.
    frameTime_ -= length;
    lastTime_ -= length;
}

// Registers.

void RulesChip::writeEnvelope(Channel& channel, u8 old, u8 data) {
    if (channel.dacOff())
        channel.enabled = false;
    // Rewriting the envelope nudges the volume: at 5, a change from 0x50 to 0x58 gives 5 + 1 = 6
    // if the envelope still runs, then 16 - 6 = 10 for the new direction.
    if (model_ != Advance) {
        int volume = channel.volume;
        if ((old & 7) == 0 && channel.envEnabled)
            volume += 1;
        else if (!(old & 8))
            volume += 2;
        channel.volume = ((old ^ data) & 8 ? 16 - volume : volume) & 15;
    } else if ((old ^ data) & 8) {
        channel.volume = (16 - (channel.volume + (old & 8 ? 0 : old & 7 ? 2 : 1))) & 15;
    } else {
        channel.volume = (channel.volume + ((old & 15) == 8 ? 1 : 0)) & 15;
    }
    if ((data & 7) && channel.envDelay == 8) {
        channel.envDelay = 1;
        clockEnvelope(channel);
    }
}

bool RulesChip::writeControl(Channel& channel, u8 old, int maxLength) {
    const u8 data = channel.regs[4];
    const bool odd = framePhase_ % 2 == 1;
    // An odd framePhase_ means the next step clocks no lengths; switching the length on then costs
    // one count at once.
    if (odd && !(old & 0x40) && channel.lengthCounter != 0 && (data & 0x40))
        --channel.lengthCounter;
    if (data & 0x80) {
        channel.enabled = true;
        if (channel.lengthCounter == 0)
            channel.lengthCounter = odd && (data & 0x40) ? maxLength - 1 : maxLength;
    }
    // Tested after the reload, so a count that ran out turns the channel off unless a trigger
    // refilled it.
    if (channel.lengthCounter == 0)
        channel.enabled = false;
    return data & 0x80;
}

void RulesChip::writeChannel(int index, int reg, u8 old, u8 data) {
    Channel& channel = channels_[index];
    if (index == 0 && reg == 0 && !(data & 8) && sweepEnabled_ && sweepNegate_)
        channel.enabled = false;
    if (index == 2 && reg == 0 && !(data & 0x80))
        channel.enabled = false;
    if (reg == 1)
        channel.lengthCounter = index == 2 ? 256 - data : 64 - (data & 0x3F);
    if (reg == 2 && index != 2)
        writeEnvelope(channel, old, data);
    if (reg != 4)
        return;

    const bool wasEnabled = channel.enabled;
    if (!writeControl(channel, old, index == 2 ? 256 : 64))
        return;
    if (index != 2) {
        channel.volume = channel.regs[2] >> 4;
        // The envelope step is next when framePhase_ is 7; the extra count keeps it from taking
        // one off the new period.
        channel.envDelay = periodOr8(channel.regs[2] & 7) + (framePhase_ == 7 ? 1 : 0);
        channel.envEnabled = true;
        if (channel.dacOff())
            channel.enabled = false;
    }
    if (index < 2)
        channel.delay = (2048 - channel.frequency()) * 16 + (channel.delay & 15);
    if (index == 0) {
        sweepFrequency_ = channel.frequency();
        sweepNegate_ = false;
        sweepDelay_ = periodOr8(regs_[kNR10] >> 4 & 7);
        sweepEnabled_ = (regs_[kNR10] & 0x77) != 0;
        if (regs_[kNR10] & 7)
            sweep(false);
    }
    if (index == 2) {
        if (!(regs_[kNR30] & 0x80)) {
            channel.enabled = false;
        } else if (model_ == Mono && wasEnabled && channel.delay >= 8 && channel.delay <= 15) {
            // The byte about to be read overwrites the start of wave memory, alone or with its
            // aligned group: phase 9 gives k = 5, so bytes 4 to 7 go to 0 to 3.
            const int k = ((channel.phase + 1) >> 1) & 15;
            if (k < 4)
                waveRam()[0] = waveRam()[k];
            else
                std::copy_n(waveRam() + (k & 12), 4, waveRam());
        }
        channel.phase = 0;
        channel.delay = (2048 + 3 - channel.frequency()) * 8;
    }
    if (index == 3) {
        channel.delay += 32;
        channel.phase = 0x7FFF;
    }
}

int RulesChip::waveIndex(u16 address, bool& blocked) const {
    const Channel& wave = channels_[2];
    int index = address & 0x0F;
    blocked = false;
    // While the wave plays, the address is ignored and the access goes to the playing position.
    if (wave.enabled) {
        index = (wave.phase & 31) >> 1;
        if (model_ == Mono) {
            index = (((wave.phase & 31) + 1) >> 1) & 15;
            blocked = wave.delay > 4;
        }
    }
    // With two banks, the one not selected for playing is reached: bit 6 of NR30 clear adds 16.
    return ((~regs_[kNR30] >> 2) & agbMask_ & 0x10) + index;
}

void RulesChip::handleWrite(SoundTime time, u16 address, u8 data) {
    if (address < 0xFF26 && !(regs_[kNR52] & 0x80)) {
        // Without power, registers below 0xFF26 are closed, except the lengths on Mono, where the
        // squares lose their duty bits.
        const bool length = address == 0xFF11 || address == 0xFF16 || address == 0xFF1B || address == 0xFF20;
        if (model_ != Mono || !length)
            return;
        if (address == 0xFF11 || address == 0xFF16)
            data &= 0x3F;
    }
    if (lastTime_ < time)
        advanceTo(time);
    if (address >= 0xFF30) {
        bool blocked;
        const int index = waveIndex(address, blocked);
        if (!blocked)
            waveRam()[index] = data;
        return;
    }

    const int index = address - 0xFF10;
    const u8 old = regs_[index];
    regs_[index] = data;
    if (index < kNR50) {
        writeChannel(index / 5, index % 5, old, data);
    } else if (index == kNR50 && data != old) {
        // The levels are taken back in the old unit before it changes, and the next emit()
        // restores them in the new one.
        for (Channel& channel : channels_)
            silence(channel);
        applyVolume();
    } else if (index == kNR51) {
        reselect();
    } else if (index == kNR52 && ((data ^ old) & 0x80)) {
        framePhase_ = 0;
        for (Channel& channel : channels_)
            silence(channel);
        resetRegisters();
        // On Mono the length counters keep their values through a power switch.
        if (model_ != Mono)
            for (int i = 0; i < 4; ++i)
                channels_[i].lengthCounter = i == 2 ? 256 : 64;
        regs_[kNR52] = data;
    }
}

u8 RulesChip::handleRead(SoundTime time, u16 address) {
    if (lastTime_ < time)
        advanceTo(time);
    if (address < 0xFF10 || address > 0xFF3F)
        return 0;
    if (address >= 0xFF30) {
        bool blocked;
        const int index = waveIndex(address, blocked);
        return blocked ? 0xFF : waveRam()[index];
    }
    const int index = address - 0xFF10;
    const u8 mask = agbMask_ && (index == kNR30 || index == kNR32) ? 0x1F : kReadMasks[index];
    u8 value = regs_[index] | mask;
    // The low bits are live: power on with channels 0 and 2 running reads 0x80 | 0x70 | 0x05 =
    // 0xF5.
    if (index == kNR52) {
        value &= 0xF0;
        for (int i = 0; i < 4; ++i)
            value |= channels_[i].enabled << i;
    }
    return value;
}

SoundChipState RulesChip::state() const {
    SoundChipState state;
    state.regs = regs_;
    state.frameTime = frameTime_;
    state.framePhase = framePhase_;
    state.sweepFrequency = sweepFrequency_;
    state.sweepDelay = sweepDelay_;
    state.sweepEnabled = sweepEnabled_;
    state.sweepNegate = sweepNegate_;
    state.noiseDivider = divider_;
    state.waveSampleBuffer = sampleBuffer_;
    for (int i = 0; i < 4; ++i) {
        state.delay[i] = channels_[i].delay;
        state.lengthCounter[i] = channels_[i].lengthCounter;
        state.phase[i] = channels_[i].phase;
        state.enabled[i] = channels_[i].enabled;
    }
    // The wave has no envelope, so entry 2 belongs to channel 3.
    for (int i = 0; const int channel : {0, 1, 3}) {
        state.envDelay[i] = channels_[channel].envDelay;
        state.envVolume[i] = channels_[channel].volume;
        state.envEnabled[i++] = channels_[channel].envEnabled;
    }
    return state;
}

void RulesChip::restore(const SoundChipState& state) {
    // lastTime_ is not in the state and stays 0 from the reset, so the state to load must be one
    // taken right after a frame's end.
    regs_ = state.regs;
    frameTime_ = state.frameTime;
    framePhase_ = state.framePhase;
    sweepFrequency_ = state.sweepFrequency;
    sweepDelay_ = state.sweepDelay;
    sweepEnabled_ = state.sweepEnabled;
    sweepNegate_ = state.sweepNegate;
    divider_ = state.noiseDivider;
    sampleBuffer_ = state.waveSampleBuffer;
    for (int i = 0; i < 4; ++i) {
        channels_[i].delay = state.delay[i];
        channels_[i].lengthCounter = state.lengthCounter[i];
        channels_[i].phase = state.phase[i];
        channels_[i].enabled = state.enabled[i];
    }
    for (int i = 0; const int channel : {0, 1, 3}) {
        channels_[channel].envDelay = state.envDelay[i];
        channels_[channel].volume = state.envVolume[i];
        channels_[channel].envEnabled = state.envEnabled[i++];
    }

    // The levels are brought up to date unheard.
    reselect();
    goodSynth_.setVolumeUnit(0);
    medSynth_.setVolumeUnit(0);
    // A slice of no length moves nothing but lets each connected channel set lastAmp, while the
    // zero units keep the deltas silent.
    advanceTo(lastTime_);
    applyVolume();
}
