#include "gba/sound/sound.h"

#include "common/host.h"
#include "gba/sound/direct_sound.h"
#include "gba/sound/mixing.h"
#include "gba/sound/register_map.h"

namespace {

constexpr s32 kSoundFrameCycles = chip::kClockRate / 100;

constexpr u16 kBiasKept = 0xC3FF;

// The bits of each sound register that read back. Lengths, frequencies and triggers are write-only, and the halfwords
// between the registers read 0.
constexpr u16 readableBits(u32 offset) {
    constexpr u16 kLengthEnable = 0x4000;
    switch (offset) {
    case io::SG10_L: return 0x007F;
    case io::SG10_H:
    case io::SG20: return 0xFFC0;  // duty and envelope
    case io::SG11:
    case io::SG21:
    case io::SG31: return kLengthEnable;
    case io::SG30_L: return 0x00E0;
    case io::SG30_H: return 0xE000;  // the volume
    case io::SG40: return 0xFF00;    // the envelope
    case io::SG41: return kLengthEnable | 0x00FF;
    case io::SGCNT0_L: return 0xFF77;
    case io::SGCNT0_H: return kSoundControlReadable;
    case io::SGCNT1: return chip::kPowerOn | 0x0F;  // and which of the chip's channels play
    case io::SGBIAS: return 0xC3FE;
    default: return 0;
    }
}

// The chip's own bytes come from the chip, which clears them and ignores writes to them while it is off.
u8 storedSoundByte(u32 offset) {
    const u16 address = chipAddressOf(offset);
    return address != 0 ? gbaSoundChip.storedRegister(address) : gbaIoRegion[offset];
}

int gbaAppliedVolumeIndex = 0;

void applyChipVolume() {
    static constexpr double kChipShares[] = {0.25, 0.5, 1.0, 0.25};
    gbaSoundChip.setVolume(kChipShares[gbaIoRegion[io::SGCNT0_H] & 3] * kSoundVolumes[gbaAppliedVolumeIndex]);
}

void applyVolume() {
    gbaAppliedVolumeIndex = soundVolumeIndex;
    applyChipVolume();
    gbaPcmSetVolume(kSoundVolumes[gbaAppliedVolumeIndex]);
}

void discardSound() {
    gbaStereoMixer.clear();
    gbaSoundChip.forgetLevels();
    for (DirectSoundFifo& fifo : gbaFifos)
        fifo.pcm.forgetLevel();
}

void gbaSoundCreateBuffers() {
    soundPrepareMixer(gbaStereoMixer);
    discardSound();
    gbaPcmSetSampleRate(soundSampleRate());
    gbaSoundApplyChannelMask();
    applyVolume();
}

void writeFifo(DirectSoundFifo& fifo, u32 offset, u16 twoSamples) {
    fifo.queue.push(twoSamples);
    gbaIoRegion.write<u16>(offset, twoSamples);
}

}  // namespace

void gbaSoundWriteByte(u32 offset, u8 byte) {
    const u16 address = chipAddressOf(offset);
    if (address == 0)
        return;
    gbaIoRegion[offset] = byte;
    gbaSoundChip.handleWrite(gbaSoundTime(), address, byte);
    if (address == chip::NR52)  // the chip's power switch is direct sound's too
        std::ranges::for_each(gbaFifos, gbaPcmApplyControl);
}

void gbaSoundWriteHalf(u32 offset, u16 value) {
    switch (offset) {
    case io::SGCNT0_H: gbaSoundWriteControlH(value); break;
    case io::SGBIAS: gbaIoRegion.write<u16>(offset, value & kBiasKept); break;
    case io::SIGFIFOA_L:
    case io::SIGFIFOA_H: writeFifo(gbaFifos[0], offset, value); break;
    case io::SIGFIFOB_L:
    case io::SIGFIFOB_H: writeFifo(gbaFifos[1], offset, value); break;
    default: gbaSoundWriteByte(offset & ~1u, value & 0xFF); gbaSoundWriteByte(offset | 1, value >> 8);
    }
}

u16 gbaSoundReadHalf(u32 offset) {
    const u16 stored = offset == io::SGCNT1 ? gbaSoundChip.handleRead(gbaSoundTime(), chip::NR52)
                                            : storedSoundByte(offset) | storedSoundByte(offset + 1) << 8;
    return stored & readableBits(offset);
}

void gbaSoundWriteControlH(u16 value) {
    gbaIoRegion.write<u16>(io::SGCNT0_H, value & kSoundControlReadable);
    for (DirectSoundFifo& fifo : gbaFifos)
        gbaFifoWriteControl(fifo, value);
    applyChipVolume();
}

// Frames end also while there is no output, whose samples are then dropped: the chip's lengths, envelopes and sweeps,
// which a game can see in SGCNT1, go on in time.
void gbaSoundTick() {
    for (DirectSoundFifo& fifo : gbaFifos)
        fifo.pcm.endFrame(soundCyclesPerFrame);
    gbaSoundChip.endFrame(soundCyclesPerFrame);
    gbaStereoMixer.endFrame(soundCyclesPerFrame);
    soundFlush(gbaStereoMixer);

    if (soundVolumeIndex != gbaAppliedVolumeIndex)
        applyVolume();
}

int gbaSoundPairsHeld() {
    return gbaStereoMixer.pairsUpTo(gbaSoundTime());
}

void gbaSoundResetChip() {
    gbaSoundChip.powerOn(true, ChipModel::Advance);
    discardSound();
    soundCyclesLeft = soundCyclesPerFrame;
}

void gbaSoundRestart() {
    hostStopSoundOutput();
    soundOutputPaused = true;

    for (DirectSoundFifo& fifo : gbaFifos)
        fifo = {fifo.which};
    soundCyclesPerFrame = kSoundFrameCycles;
    gbaSoundCreateBuffers();
    gbaSoundResetChip();
    gbaSoundWriteByte(io::SGCNT1, chip::kPowerOn);
}

void gbaSoundSetRateDivisor(int divisor) {
    if (soundChangeRateDivisor(divisor))
        gbaSoundCreateBuffers();
}

void gbaSoundApplyChannelMask() {
    std::ranges::for_each(gbaFifos, gbaPcmApplyControl);
    for (int i = 0; i < chip::kChannelCount; ++i)
        gbaSoundChip.routeChannel(soundChannelMask >> i & 1 ? gbaStereoMixer.channel(i) : ChannelOutputs{}, i);
}
