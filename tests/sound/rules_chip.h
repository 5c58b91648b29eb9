// The sound chip once more, as plainly as its rules can be written: every channel stepped one waveform step at a time,
// no skipping of silence, no edge-to-edge jumps, and no code shared with the real one. It plays through the same
// synthesisers, so that both can be heard into two mixers and their samples compared.
#pragma once

#include "sound/sound_chip_state.h"
#include "sound/step_synth.h"

class RulesChip {
public:
    enum Model { Mono, Color, Advance };

    RulesChip();

    void powerReset(bool twoBanks, Model model);
    void routeChannel(ChannelOutputs outputs, int index);  // index 4: all four
    void setVolume(double volume);

    void handleWrite(SoundTime time, u16 address, u8 data);
    u8 handleRead(SoundTime time, u16 address);
    void endFrame(SoundTime length);

    SoundChipState state() const;

    // After a power reset, as a state load does.
    void restore(const SoundChipState& state);

private:
    struct Channel {
        u8* regs = nullptr;
        std::array<Delta_Buffer*, 4> outputs{};  // none, right, left, centre
        Delta_Buffer* output = nullptr;
        int dacOffAmp = 0;
        int lastAmp = 0;
        int delay = 0;
        int lengthCounter = 0;
        int phase = 0;
        bool enabled = false;
        int envDelay = 0;
        int volume = 0;
        bool envEnabled = false;

        int frequency() const { return (regs[4] & 7) << 8 | regs[3]; }
        bool dacOff() const { return (regs[2] & 0xF8) == 0; }
    };

    u8* waveRam() { return &regs_[0x20]; }
    int selection(int channel) const;
    void applyVolume();
    void resetRegisters();
    void emit(Channel& channel, SoundTime time, int amp);
    void silence(Channel& channel);
    void reselect();

    void clockLength(Channel& channel);
    void clockEnvelope(Channel& channel);
    void clockSweep();
    void sweep(bool store);

    void runSquare(Channel& channel, SoundTime time, SoundTime end);
    void runWave(SoundTime time, SoundTime end);
    void runNoise(SoundTime time, SoundTime end);
    void advanceTo(SoundTime end);

    void writeChannel(int index, int reg, u8 old, u8 data);
    void writeEnvelope(Channel& channel, u8 old, u8 data);
    bool writeControl(Channel& channel, u8 old, int maxLength);
    int waveIndex(u16 address, bool& blocked) const;

    std::array<Channel, 4> channels_;  // square 1, square 2, wave, noise
    int sweepFrequency_ = 0;
    int sweepDelay_ = 0;
    bool sweepEnabled_ = false;
    bool sweepNegate_ = false;
    int sampleBuffer_ = 0;
    int agbMask_ = 0;
    int divider_ = 0;
    SoundTime lastTime_ = 0;
    SoundTime frameTime_ = 0;
    int framePhase_ = 0;
    double volume_ = 1.0;
    Model model_ = Color;
    std::array<u8, 64> regs_{};
    Step_Synth<12> goodSynth_;
    Step_Synth<8> medSynth_;
};
