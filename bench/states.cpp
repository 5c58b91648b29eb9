// Rewind takes a state between two frames of a running game, so it has to fit into the time that a frame leaves over.

#include "gba/core.h"
#include "gba/lcd.h"
#include "gba/state/save_state.h"
#include "harness/bench.h"
#include "support/tools.h"

namespace {

const Workload kRewind("advance/rewind-state", [](Bench& bench) {
    gbaLoadRom(cartridgePath("demo.gba"));
    gbaInitCore({}, false);
    gbaResetCore();
    gbaRunCycles(120 * kGbaFrameCycles);

    Bytes block(400'000);
    bench.report("ms to write one of the demo", 1000 * bench.seconds([&] { gbaWriteMemState(block); }), atMost(8));
    bench.report("ms to read it", 1000 * bench.seconds([&] { gbaReadMemState(block); }));
});

}  // namespace
