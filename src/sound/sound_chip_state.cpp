// One list of fields, each with its largest value, serves both saving and loading.

#include "sound/sound_chip.h"

namespace {

// A state can be taken at the very end of a sound frame, with the next sequencer step a whole period beyond.
constexpr int kLatestFrameTime = 8 * chip::kSequencerPeriod;

// A flag converts to 0 or 1 on its way through `int`. The limit matters only to loading, so it is
// ignored here.
struct Save {
    void operator()(s32& stored, int live, int = 0) const { stored = live; }
};

// The live field's type picks the overload: a flag takes anything but 0 as true, and a number
// without its limit does not compile. With a limit of 0xFF, a stored 300 loads as 255 and -5 as 0.
struct Load {
    void operator()(s32 stored, bool& live) const { live = stored != 0; }
    void operator()(s32 stored, int& live, int largest) const { live = std::clamp(stored, 0, largest); }
};

}  // namespace

template <class Transfer> void Sound_Chip::captureState(SoundChipState& state, Transfer transfer) {
    transfer(state.frameTime, frameTime_, kLatestFrameTime);
    transfer(state.framePhase, context_.framePhase, chip::kSequencerSteps - 1);
    transfer(state.sweepFrequency, square1_.sweepFrequency, ChipChannel::kFrequencyLimit - 1);
    transfer(state.sweepDelay, square1_.sweepDelay, EnvelopeChannel::kLongestPeriod);
    transfer(state.sweepEnabled, square1_.sweepEnabled);
    transfer(state.sweepNegate, square1_.sweepNegate);
    transfer(state.noiseDivider, noise_.divider, NoiseChannel::kDividerMask);
    transfer(state.waveSampleBuffer, wave_.sampleBuffer, 0xFF);
}

template <class Transfer> void Sound_Chip::captureChannels(SoundChipState& state, Transfer transfer) {
    // In the order of `channels_`; a square's last phase is 7.
    constexpr int kLastPhases[] = {SquareChannel::kSteps - 1, SquareChannel::kSteps - 1,
                                   2 * WaveChannel::kBankSamples - 1, NoiseChannel::kRegisterMask};
    for (size_t i = 0; i < channels_.size(); ++i) {
        ChipChannel& channel = *channels_[i];
        transfer(state.delay[i], channel.delay, ChipChannel::kLongestDelay);
        transfer(state.lengthCounter[i], channel.lengthCounter, channel.maxLength);
        transfer(state.phase[i], channel.phase, kLastPhases[i]);
        transfer(state.enabled[i], channel.enabled);
    }
    // The wave channel has no envelope, so index 2 means noise here but wave in the loop above.
    for (size_t i = 0; i < envelopes_.size(); ++i) {
        EnvelopeChannel& channel = *envelopes_[i];
        transfer(state.envDelay[i], channel.envDelay, EnvelopeChannel::kLongestPeriod + 1);
        transfer(state.envVolume[i], channel.volume, EnvelopeChannel::kMaxVolume);
        transfer(state.envEnabled[i], channel.envEnabled);
    }
}

SoundChipState Sound_Chip::saveState() {
    SoundChipState state{.regs = context_.regs};
    captureState(state, Save{});
    captureChannels(state, Save{});
    return state;
}

SoundError Sound_Chip::loadState(SoundChipState state) {
    // Tested before anything changes, so a refused state leaves the chip as it was.
    if (state.tag != SoundChipState::kTag)
        return "Unsupported sound save state format";
    context_.regs = state.regs;
    captureState(state, Load{});
    captureChannels(state, Load{});
    lastTime_ = 0;

    // The channels jump to their levels unheard, so that a load does not click.
    setVolumeUnit(0);
    applyStereo();
    // With the unit at 0 a step has no height, and `lastTime_` is 0, so no time passes either.
    // `applyVolume` must come after this, or the jump to the loaded levels would be heard.
    advanceTo(lastTime_);
    applyVolume();
    return nullptr;
}
