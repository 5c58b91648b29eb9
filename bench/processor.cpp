// The Advance's processor on compiled C, in the two ways in which games run their code. Nothing is drawn; the bus, the
// frame loop and the devices' idle work all count.

#include "common/run_settings.h"
#include "gba/core.h"
#include "gba/lcd.h"
#include "harness/bench.h"
#include "processor/slice.h"
#include "support/tools.h"

#include <limits>

namespace {

constexpr int kCountedFrames = 10;

void runFrame() {
    gbaRunCycles(kGbaFrameCycles);
}

void start(const char* cartridge) {
    gbaLoadRom(cartridgePath(cartridge));
    gbaInitCore({}, false);
    gbaResetCore();
    hostFrameSkip = std::numeric_limits<int>::max();
}

double emulatedInstructionsPerFrame() {
    static int executed = 0;
    armInstructionHook = [] { ++executed; };
    for (int frame = 0; frame < kCountedFrames; ++frame)
        runFrame();
    armInstructionHook = nullptr;
    return static_cast<double>(executed) / kCountedFrames;
}

void measureCode(Bench& bench, const char* cartridge) {
    start(cartridge);
    const double emulated = emulatedInstructionsPerFrame();
    start(cartridge);
    const double host = bench.instructions(runFrame, kCountedFrames);
    bench.report("host instructions for each emulated one", host / emulated, atMost(70));
    bench.report("times real time", kFrameSeconds / bench.seconds(runFrame));
}

const Workload kArm("processor/arm-in-ram", [](Bench& bench) { measureCode(bench, "workload_arm_iram.gba"); });
const Workload kThumb("processor/thumb-in-rom", [](Bench& bench) { measureCode(bench, "workload_thumb_rom.gba"); });

const Workload kHalted("processor/halted", [](Bench& bench) {
    start("workload_thumb_rom.gba");
    gbaHalted = true;
    bench.report("host instructions a frame", bench.instructions(runFrame, kCountedFrames), atMost(200'000));
});

}  // namespace
