// An IPS patch, applied both to an image that may grow and to one of fixed size.

#include "common/ips_patch.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Path path = fuzzFile("fuzz.ips", fuzzInput(data, size));
    Bytes growing(0x100, 0xFF);
    applyIpsPatch(path, growing);
    if (growing.size() > (32u << 20))
        __builtin_trap();  // more than the largest cartridge
    Bytes fixed(0x1000, 0xFF);
    applyIpsPatch(path, std::span(fixed));
    return 0;
}
