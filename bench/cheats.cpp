// What cheats cost a game that has no master code: a pass over the list at each vertical blank, and nothing at all
// between two instructions.

#include "common/run_settings.h"
#include "gba/cheats/code_formats.h"
#include "gba/core.h"
#include "gba/lcd.h"
#include "harness/bench.h"
#include "support/tools.h"

#include <limits>

namespace {

constexpr int kCountedFrames = 10;

void runFrame() {
    gbaRunCycles(kGbaFrameCycles);
}

void start() {
    gbaLoadRom(cartridgePath("workload_thumb_rom.gba"));
    gbaInitCore({}, false);
    gbaResetCore();
    hostFrameSkip = std::numeric_limits<int>::max();
}

// A list such as a player keeps: writes of each size, a condition and a slide.
void addTypicalList() {
    for (u32 place = 0; place < 8; ++place)
        gbaCheatAddRawCode(formatText("%08X:%02X", 0x02030000 + place, place), "");
    gbaCheatAddRawCode("02030100:1234", "");
    gbaCheatAddRawCode("02030200:12345678", "");
    gbaCheatAddCbaCode("72030300 0000", "");
    gbaCheatAddCbaCode("82030302 0063", "");
    gbaCheatAddCbaCode("42030400 0063", "");
    gbaCheatAddCbaCode("00100002 0001", "");
}

const Workload kWithoutMasterCode("cheats/on-without-master-code", [](Bench& bench) {
    start();
    const double off = bench.instructions(runFrame, kCountedFrames);
    start();
    addTypicalList();
    cheatsEnabledFlag = true;
    const double on = bench.instructions(runFrame, kCountedFrames);
    bench.report("per cent more host instructions with cheats on", 100 * (on / off - 1), atMost(3));
    bench.report("times real time with cheats on", kFrameSeconds / bench.seconds(runFrame));
});

}  // namespace
