// GameShark snapshots: ".sps" files for the Advance and ".gbs" files for the 8-bit machine, whose bytes reach the
// running game. The first byte picks the machine.

#include "gb/core.h"
#include "gb/save/battery.h"
#include "gba/core.h"
#include "gba/save/snapshot_file.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const ByteView file = fuzzInput(data, size).subspan(1);
    if (data[0] & 1) {
        static const Bytes kCartridge = gameBoyImage(0x10, 3, false);
        if (startGameBoy(kCartridge) && dmgImportGameSharkSnapshot(fuzzFile("fuzz.gbs", file)))
            runGameBoyFrames(1);
        dmgReleaseMemory();
    } else {
        if (startAdvance() && gbaImportSharkPortSave(fuzzFile("fuzz.sps", file)))
            runAdvanceFrames(1);
        gbaFreeMemory();
    }
    return 0;
}
