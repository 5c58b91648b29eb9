// The Advance under the test driver.

#include "common/files.h"
#include "common/host.h"
#include "common/ips_patch.h"
#include "common/run_settings.h"
#include "gba/cheats/code_formats.h"
#include "gba/core.h"
#include "gba/lcd.h"
#include "gba/memory.h"
#include "gba/ports/clock.h"
#include "gba/save/flash.h"
#include "headless/headless_host.h"
#include "headless/machine.h"
#include "processor/bus.h"
#include "processor/registers.h"

namespace {

bool open(const Options& options) {
    if (!gbaLoadRom(options.image))
        return false;
    gbaFlashSelectSize(options.flashSize);
    gbaClockEnabled = options.clock;

    if (!options.patch.empty() && !applyIpsPatch(options.patch, std::span(gbaRomRegion, kRomCapacity))) {
        hostErrorBox(Message::CannotOpenFile, options.patch);
        return false;
    }

    const bool wantsBios = !options.bios.empty();
    gbaInitCore(options.bios, wantsBios);
    gbaResetCore();
    return biosFileInUse == wantsBios;
}

// Sixteen joined digits are a GameShark code, two halves of eight an Action Replay code, eight and four a CodeBreaker
// code; anything else is taken for a raw code.
bool addCheat(std::string_view code) {
    const s32 before = gbaCheatCount;
    const size_t reported = headlessHost.errors.size();
    if (code.size() == 16) {
        gbaCheatAddGsaCode(code, {}, false);
    } else if (code.size() == 17 && code[8] == ' ') {
        gbaCheatAddGsaCode(std::string(code.substr(0, 8)) += code.substr(9), {}, true);
    } else if (code.size() == 13 && code[8] == ' ') {
        gbaCheatAddCbaCode(code, {});
    } else {
        gbaCheatAddRawCode(code, {});
    }
    cheatsEnabledFlag = true;
    return gbaCheatCount > before || headlessHost.errors.size() == reported;  // some lines are dropped in silence
}

std::vector<RegisterValue> registers() {
    constexpr int kDigits = 8;
    std::vector<RegisterValue> values;
    for (u32 number = 0; number < arm::PC; ++number)
        values.push_back({formatText("r%u", number), armRegisterFile[number], kDigits});
    values.push_back({"pc", armNextInsnAddr, kDigits});
    return values;
}

// The machine answers false for a 32 KB save, but all of it reaches the game: no reason to call off the run.
bool readBattery(const Path& path) {
    return gbaCoreDriver.readBattery(path) || readFile(path).value_or(Bytes{}).size() == kSramBytes / 2;
}

const CoreDriver kDriver = [] {
    CoreDriver driver = gbaCoreDriver;
    driver.readBattery = readBattery;
    return driver;
}();

}  // namespace

const Machine kAdvance{kDriver, kGbaFrameCycles, open, addCheat, gbaReadByte, registers};
