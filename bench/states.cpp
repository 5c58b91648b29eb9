// Rewind takes a state between two frames of a running game, so it has to fit into the time that a frame leaves over.
// Each machine on a game that uses much of it; the sizes are those of the rewind block and of a state file.

#include "common/little_endian.h"
#include "common/run_settings.h"
#include "gb/core.h"
#include "gb/cpu/processor.h"
#include "gb/timing.h"
#include "gb/video/lcd.h"
#include "gba/core.h"
#include "gba/lcd.h"
#include "harness/bench.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <filesystem>

namespace {

// What the shell sets aside for each rewind state; a block starts with four letters and the length of what follows.
constexpr size_t kRewindSlotBytes = 400'000;
constexpr size_t kBlockHeader = 8;

void measure(Bench& bench, const CoreDriver& driver) {
    Bytes block(kRewindSlotBytes);
    bench.report("ms to take a state for rewind", 1000 * bench.seconds([&] { driver.writeMemState(block); }),
                 atMost(8));
    bench.report("ms to go back to it", 1000 * bench.seconds([&] { driver.readMemState(block); }));
    bench.report("KB of a rewind state", (kBlockHeader + loadLe<u32>(&block[4])) / 1024.0);

    const ScratchFolder folder;
    driver.writeState(folder / "game.sgm");
    bench.report("KB of a state file", std::filesystem::file_size(folder / "game.sgm") / 1024.0);
}

const Workload kAdvance("advance/states", [](Bench& bench) {
    gbaLoadRom(cartridgePath("demo.gba"));
    gbaInitCore({}, false);
    gbaResetCore();
    gbaRunCycles(120 * kGbaFrameCycles);
    measure(bench, gbaCoreDriver);
});

const Workload kGameBoy("game-boy/states", [](Bench& bench) {
    emulationActive = dmgOpenRom(cartridgePath("carnival.gb"));
    dmgResetMachine();
    for (int frame = 0; frame < 120; ++frame)
        dmgRunCycles(dmg::kFrameCycles << dmgDoubleSpeed);
    measure(bench, dmgCoreDriver);
});

}  // namespace
