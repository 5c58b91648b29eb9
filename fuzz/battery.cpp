// Battery files of both machines, read at the start and imported while the game runs, then written back. The first
// byte picks the machine and, for the 8-bit one, the cartridge's kind of battery.

#include "gb/save/battery.h"
#include "gb/core.h"
#include "gba/core.h"
#include "gba/save/battery_file.h"
#include "support/fuzz_support.h"

namespace {

void advance(const Path& file) {
    if (!startAdvance())
        return;
    gbaReadBatteryFile(file);
    runAdvanceFrames(1);
    gbaImportBatteryFile(file);
    runAdvanceFrames(1);
    gbaWriteBatteryFile(fuzzFile("written.sav", std::string_view{}));
    gbaFreeMemory();
}

void gameBoy(u8 choice, const Path& file) {
    // A clock, a clock of another kind, plain RAM, the mapper with RAM of its own, infrared, and a sensor with EEPROM.
    static const Bytes kCartridges[] = {gameBoyImage(0x10, 3, false), gameBoyImage(0xFE, 3, true),
                                        gameBoyImage(0x1B, 4, true),  gameBoyImage(0x06, 0, false),
                                        gameBoyImage(0xFD, 0, true),  gameBoyImage(0x22, 0, true)};
    if (!startGameBoy(kCartridges[choice % std::size(kCartridges)]))
        return;
    dmgLoadBattery(file);
    runGameBoyFrames(1);
    dmgImportBattery(file);
    runGameBoyFrames(1);
    dmgSaveBattery(true, fuzzFile("written.sav", std::string_view{}));
    dmgReleaseMemory();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const Path file = fuzzFile("fuzz.sav", fuzzInput(data, size).subspan(1));
    if (data[0] & 0x80)
        gameBoy(data[0], file);
    else
        advance(file);
    return 0;
}
