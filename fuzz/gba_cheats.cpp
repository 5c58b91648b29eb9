// The Advance's cheats from outside: a cheat list file, a GameShark code file, or typed codes one to a line, each
// then run by the interpreter for a few frames. The first byte picks the kind, and for a code file the game and the
// code version.

#include "common/run_settings.h"
#include "gba/cheats/cheat_list.h"
#include "gba/cheats/code_formats.h"
#include "gba/core.h"
#include "support/fuzz_support.h"

#include <string>

namespace {

// As the Cheats dialog tells them apart by their shape.
void addTypedCode(std::string_view code) {
    if (code.size() == 16)
        gbaCheatAddGsaCode(code, "fuzz", false);
    else if (code.size() == 17 && code[8] == ' ')
        gbaCheatAddGsaCode(std::string(code.substr(0, 8)) += code.substr(9), "fuzz", true);
    else if (code.size() == 13 && code[8] == ' ')
        gbaCheatAddCbaCode(code, "fuzz");
    else
        gbaCheatAddRawCode(code, "fuzz");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || !startAdvance())
        return 0;
    gbaCheatClear();
    const ByteView rest = fuzzInput(data, size).subspan(1);
    switch (data[0] % 3) {
    case 0: gbaCheatReadListFile(fuzzFile("fuzz.clt", rest)); break;
    case 1: {
        const Path file = fuzzFile("fuzz.spc", rest);
        if (gbaCheatReadCodeFile(file))
            gbaCheatImportCodeFile(file, (data[0] >> 2) & 3, data[0] & 0x80);
        break;
    }
    default: {
        const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find('\n', start), text.size());
            addTypedCode(text.substr(start, end - start));
            start = end + 1;
        }
    }
    }
    cheatsEnabledFlag = true;
    runAdvanceFrames(3);
    gbaCheatUndoPatches();
    gbaCheatClear();
    gbaFreeMemory();
    return 0;
}
