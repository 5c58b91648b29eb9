// A cartridge image of the Advance, run for a few frames from a reset, with the keys held that the image's first byte
// names.

#include "gba/core.h"
#include "headless/headless_host.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || !startAdvanceImage("fuzz.gba", fuzzInput(data, size)))
        return 0;
    headlessHost.pads[0] = data[0] & 0x3FF;
    runAdvanceFrames(3);
    gbaFreeMemory();
    return 0;
}
