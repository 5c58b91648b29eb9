// Sound alone, at 44100 Hz: the workload stands in for the processor, the timers and DMA.

#include "gba/sound/sound.h"
#include "common/sound_settings.h"
#include "gba/io_registers.h"
#include "harness/bench.h"

namespace {

constexpr int kFrameCycles = 280896;

// Two squares at 1 and 1.5 kHz, a wave at 256 Hz that changes with every sample, and the hiss of a cymbal.
void startAllChannels() {
    constexpr struct {
        u32 offset;
        u16 value;
    } kWrites[] = {
        {io::SGCNT0_L, 0xDB77}, {io::SGCNT0_H, 0x120E}, {io::SG10_H, 0xF080}, {io::SG11, 0x8780},
        {io::SG20, 0xF040},     {io::SG21, 0x87AB},     {io::SG30_L, 0x00C0}, {io::SG30_H, 0x2000},
        {io::SG31, 0x8700},     {io::SG40, 0xF000},     {io::SG41, 0x8022},
    };
    gbaSoundRestart();
    for (u32 i = 0; i < 16; i += 2)
        gbaSoundWriteHalf(io::WAVE_RAM + i, 0x9C37);
    for (const auto& write : kWrites)
        gbaSoundWriteHalf(write.offset, write.value);
}

// No sample equals the one before, so each one makes a step.
void playFrame(int cyclesPerSample) {
    static u32 played = 0;
    for (int time = 0; time < kFrameCycles; time += cyclesPerSample) {
        if (played++ % 16 == 0) {
            for (int i = 0; i < 8; ++i) {
                gbaSoundWriteHalf(io::SIGFIFOA_L, 0x20E0 + i);
                gbaSoundWriteHalf(io::SIGFIFOB_L, 0xF010 + i);
            }
        }
        for (soundCyclesLeft -= cyclesPerSample; soundCyclesLeft <= 0; soundCyclesLeft += soundCyclesPerFrame)
            gbaSoundTick();
        gbaSoundTimerOverflow(0);
    }
}

const Workload kSixChannels("advance/sound", [](Bench& bench) {
    startAllChannels();
    const auto typical = [] { playFrame(924); };
    const auto fastest = [] { playFrame(512); };
    bench.report("host instructions a frame, samples at 18 kHz", bench.instructions(typical, 60), atMost(250e3));
    bench.report("host instructions a frame, samples at 32 kHz", bench.instructions(fastest, 60), atMost(250e3));
    bench.report("times real time, samples at 32 kHz", kFrameSeconds / bench.seconds(fastest));
});

}  // namespace
