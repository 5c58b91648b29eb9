// A save state of the Advance, as the stream inside the file, read into a running machine that then runs on.

#include "gba/core.h"
#include "gba/state/save_state.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!startAdvance())
        return 0;
    if (gbaReadStateFile(fuzzFile("fuzz.sgm", fuzzInput(data, size))))
        runAdvanceFrames(2);
    gbaFreeMemory();
    return 0;
}
