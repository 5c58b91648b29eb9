// A cartridge image of the 8-bit machine, opened as a file and run for a few frames, with the keys held that a byte of
// its header names.

#include "gb/core.h"
#include "headless/headless_host.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!startGameBoy(fuzzInput(data, size)))
        return 0;
    headlessHost.pads[0] = size > 0x14E ? data[0x14E] : 0;
    runGameBoyFrames(4);
    dmgReleaseMemory();
    return 0;
}
