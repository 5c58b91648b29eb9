// The four-channel sound generator of all the handhelds. It is driven by time: every access says when it happens, and
// the chip first catches up with that moment, sending each change of level to the channel's buffer.
#pragma once

#include "sound/noise_channel.h"
#include "sound/sound_chip_state.h"
#include "sound/square_channel.h"
#include "sound/wave_channel.h"

class Sound_Chip {
public:
    static constexpr int kAllChannels = chip::kChannelCount;

    Sound_Chip();
    Sound_Chip(const Sound_Chip&) = delete;
    Sound_Chip& operator=(const Sound_Chip&) = delete;

    // Leaves the chip switched off, at time 0. Two banks of wave memory imply the Advance's model.
    void powerReset(bool agbWave, ChipModel model);

    // A console switched on: as `powerReset`, and also what the channels hold inside, which that leaves as it was, is
    // as a newly built chip has it. So nothing of the game before can be heard.
    void powerOn(bool agbWave, ChipModel model);

    // Outputs that lack a side play on the centre alone, so `{}` mutes. A muted channel still counts and sweeps.
    void routeChannel(ChannelOutputs outputs, int index);
    void setVolume(double volume);

    // Addresses are 0xFF10 to 0xFF3F; any other is ignored, and reads 0.
    void handleWrite(SoundTime time, u16 address, u8 data);
    u8 handleRead(SoundTime time, u16 address);

    // A register, NR10 to NR52, as it was last written or cleared, with none of the bits that read as set: an owner
    // with a bus of its own reads these without running the chip on, since only NR52's channel bits move with time.
    u8 storedRegister(u16 address) const { return context_.regs[chip::indexOf(address)]; }

    void advanceTo(SoundTime end);

    // Runs to the end of the sound frame, and counts time from there on. The owner then ends its mixer's frame.
    void endFrame(SoundTime length);

    // For an owner that has emptied the buffers under a playing chip.
    void forgetLevels();

    SoundChipState saveState();

    // Every field is brought into its range; only a record without the tag is refused. Time restarts at 0.
    SoundError loadState(SoundChipState state);

private:
    u8& reg(u16 address) { return context_.regs[chip::indexOf(address)]; }
    bool powered() { return reg(chip::NR52) & chip::kPowerOn; }

    void catchUp(SoundTime time);
    void stepSequencer();

    void writeRegister(u16 address, u8 data);
    void writeChannel(int index, int reg, u8 old);
    void switchPower(u8 data);
    u8 readRegister(u16 address);

    void resetRegisters();
    void resetLengths();
    void silenceChannels();
    Delta_Buffer* selectedOutput(int index);
    void applyStereo();
    void applyVolume();
    void setVolumeUnit(double unit);

    template <class Transfer> void captureState(SoundChipState& state, Transfer transfer);
    template <class Transfer> void captureChannels(SoundChipState& state, Transfer transfer);

    ChipContext context_;
    SweepSquareChannel square1_{context_, 0};
    SquareChannel square2_{context_, 1};
    WaveChannel wave_{context_, 2};
    NoiseChannel noise_{context_, 3};
    const std::array<ChipChannel*, chip::kChannelCount> channels_{&square1_, &square2_, &wave_, &noise_};
    const std::array<EnvelopeChannel*, 3> envelopes_{&square1_, &square2_, &noise_};

    SoundTime lastTime_ = 0;   // how far the channels have run
    SoundTime frameTime_ = 0;  // of the frame sequencer's next step
    double volume_ = 1.0;
};
