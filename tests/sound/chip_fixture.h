// A sound chip that is switched on and plays into a mixer, with a clock that the test moves.
#pragma once

#include "sound/listening.h"
#include "sound/sound_chip.h"

#include <gtest/gtest.h>

struct ChipRig {
    struct Write {
        int address;
        int data;
    };

    ChipRig() {
        prepare(mixer);
        apu.routeChannel(mixer.channel(0), Sound_Chip::kAllChannels);
        start(ChipModel::Color);
    }

    void start(ChipModel model) {
        apu.powerReset(model == ChipModel::Advance, model);
        mixer.clear();
        now = 0;
        // Power comes first, because the chip ignores a volume write while it is off.
        write({{chip::NR52, chip::kPowerOn}, {chip::NR50, 0x77}});
    }

    void write(std::initializer_list<Write> writes) {
        for (const Write& one : writes)
            apu.handleWrite(now, one.address, one.data);
    }

    u8 read(u16 address) { return apu.handleRead(now, address); }
    // The low four bits of NR52 tell which of the four channels are playing.
    int playing() { return read(chip::NR52) & 0x0F; }
    void stepSequencer(int steps) { now += steps * chip::kSequencerPeriod; }

    SoundChipState state() {
        // The chip runs only as far as it is told, so it is brought up to the present before its
        // state is saved.
        apu.advanceTo(now);
        return apu.saveState();
    }

    std::vector<s16> listen(int frames) {
        // Chip times count from the start of a frame, and listening ends the current one.
        now = 0;
        return hear(mixer, frames, [this] { apu.endFrame(kFrameTicks); });
    }

    // Declared before the chip that is routed into it, so it is built first and destroyed last.
    Stereo_Mixer mixer;
    Sound_Chip apu;
    SoundTime now = 0;
};

struct Chip : testing::Test, ChipRig {};
