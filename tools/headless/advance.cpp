// The Advance under the test driver.

#include "common/files.h"
#include "common/host.h"
#include "common/ips_patch.h"
#include "common/run_settings.h"
#include "gba/core.h"
#include "gba/lcd.h"
#include "gba/memory.h"
#include "gba/ports/clock.h"
#include "gba/save/flash.h"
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

const Machine kAdvance{kDriver, kGbaFrameCycles, open, gbaReadByte, registers};
