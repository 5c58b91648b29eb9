// The Advance's sound on its own: the test stands in for the frame loop.
#pragma once

#include "common/sound_settings.h"
#include "gba/io_registers.h"
#include "gba/sound/direct_sound.h"
#include "gba/sound/mixing.h"
#include "gba/sound/sound.h"
#include "headless/headless_host.h"
#include "support/signal.h"

#include <gtest/gtest.h>

#include <utility>

class AdvanceSound : public testing::Test {
protected:
    // SGCNT0_H, with the chip and both FIFOs at full volume, on timer 0.
    static constexpr u16 kFifoAOnly = 0x030E;
    static constexpr u16 kBothFifos = 0x330E;

    static constexpr int kSecond = chip::kClockRate;

    AdvanceSound() { start(); }
    ~AdvanceSound() override { restoreOptions(); }

    static void restoreOptions() {
        soundChannelMask = 0x3FF;
        soundVolumeIndex = 0;
        gbaPcmInterpolationMode = 0;
    }

    static void start() {
        restoreOptions();
        resetHeadlessHost();
        headlessHost.keepSound = true;
        gbaIoRegion.clear();
        gbaIoShadows.fill(0);
        gbaSoundRestart();
    }

    static void pass(int cycles) {
        for (soundCyclesLeft -= cycles; soundCyclesLeft <= 0; soundCyclesLeft += soundCyclesPerFrame)
            gbaSoundTick();
    }

    // Keeps both FIFOs fed with a square wave, and their timer running.
    static void streamSquare(int cycles, int cyclesPerSample, int samplesPerHalf, s8 high = 127, s8 low = -128) {
        int fed = 0;
        const auto next = [&] { return static_cast<u8>(fed++ / samplesPerHalf % 2 ? low : high); };
        for (; cycles > 0; cycles -= cyclesPerSample) {
            while (gbaFifos[0].queue.count <= 16) {
                const u16 first = next();
                const u16 both = first | next() << 8;
                gbaSoundWriteHalf(io::SIGFIFOA_L, both);
                gbaSoundWriteHalf(io::SIGFIFOB_H, both);
            }
            pass(cyclesPerSample);
            gbaSoundTimerOverflow(0);
        }
    }

    // 512 Hz on both sides.
    static void startTone() {
        gbaSoundWriteHalf(io::SGCNT0_L, 0x1177);
        gbaSoundWriteHalf(io::SG10_H, 0xF080);
        gbaSoundWriteHalf(io::SG11, 0x8700);
    }

    static Signal takeSound(Side side = kLeft) { return sideOf(std::exchange(headlessHost.sound, {}), side); }
};
