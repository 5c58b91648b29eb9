// A save state of the 8-bit machine, as the stream inside the file, read into a running machine that then runs on. The
// first byte picks the cartridge it is read into.

#include "gb/core.h"
#include "gb/save/state.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const Bytes kCartridges[] = {gameBoyImage(0x10, 3, false), gameBoyImage(0x1B, 3, true),
                                        gameBoyImage(0x06, 0, false), gameBoyImage(0xFE, 3, true)};
    if (!startGameBoy(kCartridges[data[0] % std::size(kCartridges)]))
        return 0;
    if (dmgLoadStateFromFile(fuzzFile("fuzz.gb.sgm", fuzzInput(data, size).subspan(1))))
        runGameBoyFrames(2);
    dmgReleaseMemory();
    return 0;
}
