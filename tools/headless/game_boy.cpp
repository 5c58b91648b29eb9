// The 8-bit machine under the test driver.

#include "common/host.h"
#include "common/ips_patch.h"
#include "common/run_settings.h"
#include "gb/bus.h"
#include "gb/cartridge.h"
#include "gb/core.h"
#include "gb/cpu/processor.h"
#include "gb/model.h"
#include "gb/serial.h"
#include "gb/timing.h"
#include "gb/video/lcd.h"
#include "gb/video/picture.h"
#include "headless/headless_host.h"
#include "headless/machine.h"

namespace {

u8 recordSerialByte(u8 sent) {
    headlessHost.serial.push_back(sent);
    return 0xFF;
}

bool patch(const Path& path) {
    if (applyIpsPatch(path, dmgRom))
        return dmgConfigureCartridge();
    hostErrorBox(Message::CannotOpenFile, path);
    return false;
}

bool open(const Options& options) {
    dmgEmulatorType = options.model;
    dmgBorderShown = options.border;
    dmgSerialHandler = recordSerialByte;
    if (!dmgOpenRom(options.image) || (!options.patch.empty() && !patch(options.patch)))
        return false;

    dmgSelectHardware();
    const bool wantsBootRom = !options.bios.empty() && dmgHasMonoChip();
    if (wantsBootRom)
        dmgLoadBootRom(options.bios);
    dmgResetMachine();
    return biosFileInUse == wantsBootRom;
}

u8 readByte(u32 address) {
    return dmgReadByte(address);
}

std::vector<RegisterValue> registers() {
    const std::pair<std::string, u32> pairs[] = {
        {"af", dmgRegAF}, {"bc", dmgRegBC}, {"de", dmgRegDE}, {"hl", dmgRegHL}};
    std::vector<RegisterValue> values;
    for (const auto& [names, value] : pairs) {
        values.push_back({names.substr(0, 1), value >> 8, 2});
        values.push_back({names.substr(1), value & 0xFF, 2});
    }
    values.push_back({"sp", dmgRegSP, 4});
    values.push_back({"pc", dmgRegPC, 4});
    return values;
}

const CoreDriver kDriver = [] {
    CoreDriver driver = dmgCoreDriver;

    // At double speed a frame is worth twice the cycles.
    driver.run = [](int cycles) { dmgRunCycles(cycles << dmgDoubleSpeed); };

    // A cartridge without a battery has no use for the file, which is no reason to call off the run.
    driver.readBattery = [](const Path& path) { return !dmgBatteryPresent || dmgCoreDriver.readBattery(path); };
    return driver;
}();

// A Game Genie code has dashes; a GameShark code is eight digits.
bool addCheat(std::string_view code) {
    cheatsEnabledFlag = true;
    return code.find('-') != std::string_view::npos ? dmgCheatAddGameGenie(code, {}) : dmgCheatAddGameShark(code, {});
}

}  // namespace

const Machine kGameBoy{kDriver, dmg::kFrameCycles, open, addCheat, readByte, registers};
