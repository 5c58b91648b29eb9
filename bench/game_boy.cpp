// The 8-bit machine on a colour cartridge that uses all of it, with the processor busy and with it asleep.
#include "common/run_settings.h"
#include "gb/core.h"
#include "gb/cpu/processor.h"
#include "gb/timing.h"
#include "gb/video/lcd.h"
#include "harness/bench.h"
#include "headless/headless_host.h"
#include "support/tools.h"

namespace {

void runFrame() {
    dmgRunCycles(dmg::kFrameCycles << dmgDoubleSpeed);
}

void measure(Bench& bench, JoypadBits held) {
    constexpr int kFramesToSetUp = 60;
    headlessHost.pads[0] = held;
    emulationActive = dmgOpenRom(cartridgePath("carnival.gb"));
    dmgResetMachine();
    for (int frame = 0; frame < kFramesToSetUp; ++frame)
        runFrame();

    // Each of the processor's instructions is a function of its own, so its calls count the emulated instructions.
    const Counts counts = bench.count(runFrame, 16, "::(un)?prefixed<");
    bench.report("host instructions a frame", counts.instructions, atMost(2.5e6));
    bench.report("host instructions for each emulated one", counts.instructions / counts.calls);
    bench.report("times real time", kFrameSeconds / bench.seconds(runFrame), atLeast(60));
}

const Workload kBusy("game-boy/busy", [](Bench& bench) { measure(bench, 0); });
const Workload kHalted("game-boy/halted", [](Bench& bench) { measure(bench, joypad::A); });

}  // namespace
