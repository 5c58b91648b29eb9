// Save states of both machines, changed field by field rather than byte by byte of a compressed file: a valid stream
// from a running machine, with its registers, counters and chip fields overwritten by the input, read back into the
// machine, which then runs on. Long stretches of equal bytes (the memories, the picture) are left alone, so that the
// input reaches what the reader has to check. The first byte picks the machine and cartridge; with the environment
// variable TMB_FUZZ_SEEDS naming a folder, each base stream's fields are written there as seeds.

#include "common/gzip.h"
#include "gb/core.h"
#include "gb/save/state.h"
#include "gba/core.h"
#include "gba/state/save_state.h"
#include "support/fuzz_support.h"

#include <cstdlib>
#include <fstream>

namespace {

struct Base {
    Bytes stream;
    std::vector<size_t> fields;  // the positions the input overwrites
};

std::vector<size_t> fieldPositions(const Bytes& stream) {
    constexpr size_t kLongRun = 64, kEdge = 4;
    std::vector<size_t> positions;
    for (size_t start = 0; start < stream.size();) {
        // A stretch repeats a pattern of up to 16 bytes, as a cleared memory or a picture of one colour does.
        size_t end = start + 1;
        while (end < stream.size() && (end < start + 16 || stream[end] == stream[end - 16]))
            ++end;
        for (size_t at = start; at < end; ++at)
            if (end - start < kLongRun || at < start + kEdge || at >= end - kEdge)
                positions.push_back(at);
        start = end;
    }
    return positions;
}

Base makeBase(Bytes stream) {
    Base base{std::move(stream), {}};
    base.fields = fieldPositions(base.stream);
    return base;
}

const Bytes& gbCartridge(size_t kind) {
    static const Bytes kCartridges[] = {gameBoyImage(0x10, 3, false), gameBoyImage(0x1B, 3, true),
                                        gameBoyImage(0x06, 0, false), gameBoyImage(0xFE, 3, true),
                                        gameBoyImage(0x10, 3, true)};
    return kCartridges[kind % std::size(kCartridges)];
}
constexpr size_t kGbKinds = 5;

std::vector<Base> makeBases() {
    std::vector<Base> bases;
    if (startAdvance()) {
        runAdvanceFrames(2);
        bases.push_back(makeBase(gbaWriteStateStream()));
        gbaFreeMemory();
    }
    for (size_t kind = 0; kind < kGbKinds; ++kind) {
        if (!startGameBoy(gbCartridge(kind)))
            continue;
        runGameBoyFrames(2);
        const Path file = fuzzFile("base.gb.sgm", std::string_view{});
        dmgSaveStateToFile(file);
        std::ifstream in(file, std::ios::binary);
        const Bytes packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bases.push_back(makeBase(gzipDecompress(packed, 1 << 24).bytes));
        dmgReleaseMemory();
    }
    return bases;
}

const std::vector<Base>& bases() {
    static const std::vector<Base> made = makeBases();
    return made;
}

Path patchedFile(const Base& base, ByteView input) {
    Bytes stream = base.stream;
    for (size_t n = 0; n < input.size() && n < base.fields.size(); ++n)
        stream[base.fields[n]] = input[n];
    return fuzzFile("fuzz.sgm", ByteView(stream));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seeds = std::getenv("TMB_FUZZ_SEEDS");
    if (!seeds)
        return 0;
    for (size_t n = 0; n < bases().size(); ++n) {
        Bytes seed{static_cast<u8>(n)};
        for (const size_t at : bases()[n].fields)
            seed.push_back(bases()[n].stream[at]);
        std::ofstream(std::string(seeds) + "/seed-" + std::to_string(n), std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || bases().empty())
        return 0;
    const size_t choice = data[0] % bases().size();
    const Base& base = bases()[choice];
    const ByteView input = fuzzInput(data, size).subspan(1);
    if (choice == 0) {
        if (startAdvance() && gbaReadStateFile(patchedFile(base, input)))
            runAdvanceFrames(2);
        gbaFreeMemory();
    } else {
        if (startGameBoy(gbCartridge(choice - 1)) && dmgLoadStateFromFile(patchedFile(base, input)))
            runGameBoyFrames(2);
        dmgReleaseMemory();
    }
    return 0;
}
