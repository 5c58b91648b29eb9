#include "sound/sound_chip.h"

#include <utility>

using namespace chip;

namespace {

// Bits that cannot be read come back as ones.
constexpr u8 kReadMasks[indexOf(kWaveRam)] = {
    0x80, 0x3F, 0x00, 0xFF, 0xBF,                          // square 1
    0xFF, 0x3F, 0x00, 0xFF, 0xBF,                          // square 2
    0x7F, 0xFF, 0x9F, 0xFF, 0xBF,                          // wave
    0xFF, 0xFF, 0x00, 0x00, 0xBF,                          // noise
    0x00, 0x00, 0x70,                                      // control
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // nothing
};
constexpr u8 kTwoBankReadMask = 0x1F;  // of NR30 and NR32

// Of full scale, for one step of a channel at the lowest master volume: all four at their loudest come to 60 %.
constexpr double kVolumeUnit = 0.00125;

bool isChipAddress(u16 address) {
    return address >= NR10 && address <= kLastAddress;
}

bool isLengthRegister(u16 address) {
    return address == NR11 || address == NR21 || address == NR31 || address == NR41;
}

}  // namespace

Sound_Chip::Sound_Chip() {
    powerReset(false, ChipModel::Color);
}

void Sound_Chip::powerReset(bool agbWave, ChipModel model) {
    context_.model = agbWave ? ChipModel::Advance : model;
    context_.framePhase = 0;
    wave_.twoBanks = agbWave;
    frameTime_ = 0;
    lastTime_ = 0;
    resetRegisters();
    resetLengths();
    wave_.loadPowerOnPattern();
}

void Sound_Chip::powerOn(bool agbWave, ChipModel model) {
    static Sound_Chip fresh;  // never runs, so only a power reset ever reaches it
    fresh.powerReset(agbWave, model);
    powerReset(agbWave, model);
    loadState(fresh.saveState());
}

void Sound_Chip::resetRegisters() {
    std::fill_n(context_.regs.begin(), indexOf(kWaveRam), 0);
    square1_.reset();
    square2_.reset();
    wave_.reset();
    noise_.reset();
    applyVolume();
}

void Sound_Chip::resetLengths() {
    for (ChipChannel* channel : channels_)
        channel->lengthCounter = channel->maxLength;
}

// Time.

void Sound_Chip::advanceTo(SoundTime end) {
    if (end < lastTime_)
        return;
    for (;;) {
        const SoundTime time = std::min(frameTime_, end);
        square1_.run(lastTime_, time);
        square2_.run(lastTime_, time);
        wave_.run(lastTime_, time);
        noise_.run(lastTime_, time);
        lastTime_ = time;
        if (time == end)
            return;
        stepSequencer();
    }
}

void Sound_Chip::catchUp(SoundTime time) {
    if (lastTime_ < time)
        advanceTo(time);
}

// Eight steps at 512 Hz: lengths at 256 Hz, the sweep at 128 Hz, envelopes at 64 Hz.
void Sound_Chip::stepSequencer() {
    const int step = context_.framePhase;
    context_.framePhase = (step + 1) % kSequencerSteps;
    frameTime_ += kSequencerPeriod;

    if (step % 4 == 2)
        square1_.clockSweep();
    if (step % 2 == 0)
        std::ranges::for_each(channels_, &ChipChannel::clockLength);
    if (step == kEnvelopeStep)
        std::ranges::for_each(envelopes_, &EnvelopeChannel::clockEnvelope);
}

void Sound_Chip::endFrame(SoundTime length) {
    catchUp(length);
    frameTime_ -= length;
    lastTime_ -= length;
}

// Registers.

void Sound_Chip::handleWrite(SoundTime time, u16 address, u8 data) {
    if (!isChipAddress(address))
        return;
    if (address < NR52 && !powered()) {
        // The first model's length counters are outside the power switch; the duty bits beside them are not.
        if (context_.model != ChipModel::Mono || !isLengthRegister(address))
            return;
        if (address == NR11 || address == NR21)
            data %= square1_.maxLength;
    }

    catchUp(time);
    if (address < kWaveRam)
        writeRegister(address, data);
    else if (u8* const byte = wave_.memoryAt(address))
        *byte = data;
}

void Sound_Chip::writeRegister(u16 address, u8 data) {
    const u8 old = std::exchange(reg(address), data);
    if (address < NR50) {
        writeChannel(indexOf(address) / kRegistersPerChannel, indexOf(address) % kRegistersPerChannel, old);
    } else if (address == NR50 && data != old) {
        silenceChannels();  // what was added at the old volume has to be taken away at the old volume
        applyVolume();
    } else if (address == NR51) {
        applyStereo();
    } else if (address == NR52 && ((data ^ old) & kPowerOn)) {
        switchPower(data);
    }
}

void Sound_Chip::writeChannel(int index, int reg, u8 old) {
    switch (index) {
    case 0: square1_.write(reg, old); break;
    case 1: square2_.write(reg, old); break;
    case 2: wave_.write(reg, old); break;
    case 3: noise_.write(reg, old); break;
    }
}

void Sound_Chip::switchPower(u8 data) {
    context_.framePhase = 0;
    silenceChannels();
    resetRegisters();
    if (context_.model != ChipModel::Mono)
        resetLengths();
    reg(NR52) = data;
}

u8 Sound_Chip::handleRead(SoundTime time, u16 address) {
    catchUp(time);
    if (!isChipAddress(address))
        return 0;
    if (address < kWaveRam)
        return readRegister(address);
    const u8* const byte = wave_.memoryAt(address);
    return byte ? *byte : 0xFF;
}

u8 Sound_Chip::readRegister(u16 address) {
    if (wave_.twoBanks && (address == NR30 || address == NR32))
        return reg(address) | kTwoBankReadMask;

    u8 value = reg(address) | kReadMasks[indexOf(address)];
    if (address == NR52) {
        value &= 0xF0;
        for (int i = 0; i < kChannelCount; ++i)
            value |= channels_[i]->enabled << i;
    }
    return value;
}

// Outputs.

void Sound_Chip::routeChannel(ChannelOutputs outputs, int index) {
    if (!outputs.centre || !outputs.left || !outputs.right)
        outputs.left = outputs.right = outputs.centre;
    for (int i = 0; i < kChannelCount; ++i) {
        if (index == i || index == kAllChannels) {
            channels_[i]->outputs = outputs;
            channels_[i]->output = selectedOutput(i);
        }
    }
}

// NR51 has the right sides in its low half and the left sides in its high half.
Delta_Buffer* Sound_Chip::selectedOutput(int index) {
    const int bits = reg(NR51) >> index;
    return channels_[index]->outputs.select((bits & 1) | (bits >> 3 & 2));
}

void Sound_Chip::applyStereo() {
    for (int i = 0; i < kChannelCount; ++i) {
        Delta_Buffer* const output = selectedOutput(i);
        if (output != channels_[i]->output) {
            channels_[i]->silence(lastTime_);
            channels_[i]->output = output;
        }
    }
}

void Sound_Chip::silenceChannels() {
    for (ChipChannel* channel : channels_)
        channel->silence(lastTime_);
}

void Sound_Chip::forgetLevels() {
    for (ChipChannel* channel : channels_)
        channel->lastAmp = 0;
}

void Sound_Chip::setVolume(double volume) {
    volume_ = volume;
    applyVolume();
}

// Both sides share the synthesisers, so the louder side's master volume counts for both.
void Sound_Chip::applyVolume() {
    const int master = std::max(reg(NR50) & 7, reg(NR50) >> 4 & 7);
    setVolumeUnit((master + 1) * volume_ * kVolumeUnit);
}

void Sound_Chip::setVolumeUnit(double unit) {
    context_.goodSynth.setVolumeUnit(unit);
    context_.medSynth.setVolumeUnit(unit);
}
