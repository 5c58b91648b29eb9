// The 8-bit machine's cheats from outside: a cheat list file, a GameShark code file (".gcf"), or typed codes one to a
// line, each then applied for a few frames. The first byte picks the kind.

#include "common/run_settings.h"
#include "gb/cheats/cheat_list.h"
#include "gb/core.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const Bytes kCartridge = gameBoyImage(0x1B, 3, true);
    if (!startGameBoy(kCartridge))
        return 0;
    dmgCheatClear();
    const ByteView rest = fuzzInput(data, size).subspan(1);
    switch (data[0] % 3) {
    case 0: dmgCheatLoadList(fuzzFile("fuzz.clt", rest)); break;
    case 1:
        dmgCheatImportGameSharkCodes(fuzzFile("fuzz.gcf", rest));
        for (int index = 0; index < dmgCheatCount; ++index)
            dmgCheatSwitchOn(index);
        break;
    default: {
        const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view code = text.substr(start, end - start);
            if (code.find('-') != std::string_view::npos)
                dmgCheatAddGameGenie(code, "fuzz");
            else
                dmgCheatAddGameShark(code, "fuzz");
            start = end + 1;
        }
    }
    }
    cheatsEnabledFlag = true;
    runGameBoyFrames(3);
    dmgCheatClear();
    dmgReleaseMemory();
    return 0;
}
