// A program straight from the linker, loaded as a cartridge with its symbols and debugging information, asked for the
// names of a few addresses, and run for a frame.

#include "gba/debug/elf.h"
#include "gba/core.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!startAdvanceImage("fuzz.elf", fuzzInput(data, size)))
        return 0;
    for (const u32 address : {0x08000000u, 0x080000C0u, 0x02000000u, 0x03000000u, 0xFFFFFFFFu})
        static_cast<void>(gbaElfDescribeAddress(address));
    runAdvanceFrames(1);
    gbaFreeMemory();
    return 0;
}
