#include "gba/sound/direct_sound.h"

#include "gba/dma.h"
#include "gba/io_registers.h"
#include "gba/sound/mixing.h"
#include "gba/sound/sound.h"

#include <utility>

namespace {

// FIFO A's bits in SGCNT0_H. B's volume bit is the next one, and its other bits lie four higher.
constexpr u16 kFullVolume = 1 << 2;
constexpr u16 kSides = 3 << 8;
constexpr u16 kSecondTimer = 1 << 10;
constexpr u16 kReset = 1 << 11;

constexpr int kFirstMaskBit = 8;  // in `soundChannelMask`
constexpr int kRefillSize = FifoQueue::kSize / 2;

// Of full scale, for a step of one: a channel at its loudest comes to 66 %.
constexpr double kVolumeUnit = 0.002578125;

// Each cuts off an octave lower than the one before.
constexpr int kHighestCutoff = 16384;
std::array<Step_Synth<16>, 3> gbaPcmSynths;

// The longer a sample has lasted, the lower the game's sample rate, and the less treble is really in its sound.
constexpr int kDullerAfter = 1024;
constexpr int kDullestAfter = 1536;
constexpr int kLongestRemembered = 2048;

const Step_Synth<16>& synthForSampleOf(int cycles) {
    if (gbaPcmInterpolationMode == 0 || cycles < kDullerAfter)
        return gbaPcmSynths[0];
    return gbaPcmSynths[cycles < kDullestAfter ? 1 : 2];
}

u16 controlBits(const DirectSoundFifo& fifo, u16 control) {
    return control >> 4 * fifo.which;
}

// FIFO A is served by DMA 1 and B by DMA 2. If nothing comes, silence is queued, so that a stream ends quietly.
void refill(DirectSoundFifo& fifo) {
    gbaCheckDma(DmaTiming::SoundFifo, 2 << fifo.which);
    if (fifo.queue.count > kRefillSize)
        return;
    for (int queued = 0; queued < kRefillSize; queued += sizeof(u16))
        fifo.queue.push(0);
    gbaIoRegion.write<u32>(fifo.which == 0 ? io::SIGFIFOA_L : io::SIGFIFOB_L, 0);
}

}  // namespace

void FifoQueue::push(u16 twoSamples) {
    count = std::min(count, std::numeric_limits<s32>::max() - 2) + 2;
    storeLe<u16>(&bytes[std::exchange(writeIndex, (writeIndex + 2) & (kSize - 1))], twoSamples);
}

void FifoQueue::pop() {
    dac = bytes[readIndex];
    readIndex = (readIndex + 1) & (kSize - 1);
    --count;
}

void PcmOutput::route(Delta_Buffer* output, bool halfVolume) {
    shift_ = halfVolume ? 1 : 0;
    if (output == output_)
        return;
    if (output_)
        gbaPcmSynths[0].addDelta(gbaSoundTime(), -lastAmp_, *output_);
    lastAmp_ = 0;
    output_ = output;
}

void PcmOutput::update(s8 sample) {
    if (!output_)
        return;
    const SoundTime now = gbaSoundTime();
    const int amp = sample >> shift_;
    if (amp != lastAmp_)
        synthForSampleOf(now - lastTime_).addDelta(now, amp - lastAmp_, *output_);
    lastAmp_ = amp;
    lastTime_ = now;
}

void PcmOutput::endFrame(SoundTime length) {
    lastTime_ = std::max(lastTime_ - length, -kLongestRemembered);
    if (output_)
        output_->markModified();
}

void gbaFifoWriteControl(DirectSoundFifo& fifo, u16 value) {
    const u16 control = controlBits(fifo, value);
    fifo.enabled = control & kSides;
    fifo.timer = control & kSecondTimer ? 1 : 0;
    if (control & kReset)
        fifo.queue = {};
    gbaPcmApplyControl(fifo);
    fifo.pcm.update(static_cast<s8>(fifo.queue.dac));
}

void gbaFifoTimerOverflow(DirectSoundFifo& fifo) {
    if (!fifo.enabled)
        return;
    if (fifo.queue.count <= kRefillSize)
        refill(fifo);
    fifo.queue.pop();
    fifo.pcm.update(static_cast<s8>(fifo.queue.dac));
}

void gbaSoundTimerOverflow(int timer) {
    for (DirectSoundFifo& fifo : gbaFifos)
        if (fifo.timer == timer)
            gbaFifoTimerOverflow(fifo);
}

void gbaPcmApplyControl(DirectSoundFifo& fifo) {
    const u16 control = gbaIoRegion.read<u16>(io::SGCNT0_H);
    const bool heard =
        (soundChannelMask >> (kFirstMaskBit + fifo.which) & 1) && (gbaIoRegion[io::SGCNT1] & chip::kPowerOn);
    const unsigned sides = heard ? (controlBits(fifo, control) & kSides) >> 8 : 0;
    fifo.pcm.route(gbaStereoMixer.channel(0).select(sides), !(control & kFullVolume << fifo.which));
}

void gbaPcmSetSampleRate(int rate) {
    for (size_t i = 0; i < gbaPcmSynths.size(); ++i) {
        const int cutoff = std::min(rate / 2, kHighestCutoff >> i);
        gbaPcmSynths[i].setTreble({.treble = 0, .sampleRate = rate, .cutoffFrequency = cutoff});
    }
}

void gbaPcmSetVolume(double volume) {
    for (Step_Synth<16>& synth : gbaPcmSynths)
        synth.setVolumeUnit(volume * kVolumeUnit);
}
