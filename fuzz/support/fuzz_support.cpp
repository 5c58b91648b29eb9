/*
 * Puts each input where the loaders can find it, in a folder named after the process, and brings
 * either machine up from the same settings each time. Both start functions reset the host first,
 * then load the image, and only then reset the machine. The run functions count in frames and need
 * a start that returned true.
 */
#include "support/fuzz_support.h"

#include "common/files.h"
#include "common/output_format.h"
#include "common/run_settings.h"
#include "common/sound_settings.h"
#include "gb/cartridge.h"
#include "gb/cheats/cheat_list.h"
#include "gb/core.h"
#include "gb/cpu/processor.h"
#include "gb/model.h"
#include "gb/serial.h"
#include "gb/timing.h"
#include "gb/video/lcd.h"
#include "gba/core.h"
#include "gba/lcd.h"
#include "gba/ports/clock.h"
#include "gba/save/flash.h"
#include "gba/save/save_chips.h"
#include "headless/headless_host.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

constexpr std::string_view kFolderPrefix = "tmb-fuzz-";

// libFuzzer ends its jobs without running the exit handlers, so each process also clears what dead ones left behind.
void removeFoldersOfEndedProcesses(const Path& temporary) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(temporary, error)) {
        const std::string name = entry.path().filename().string();
        // The rest of the name is the process number: tmb-fuzz-1234 is removed once /proc/1234 is
        // gone.
        if (name.starts_with(kFolderPrefix) && !std::filesystem::exists("/proc/" + name.substr(kFolderPrefix.size())))
            std::filesystem::remove_all(entry.path(), error);
    }
}

const Path& folder() {
    // Being static, this runs at the first call only, so the clearing of old folders happens once
    // in a process.
    static const Path path = [] {
        const Path temporary = std::filesystem::temp_directory_path();
        removeFoldersOfEndedProcesses(temporary);
        Path made = temporary / (std::string(kFolderPrefix) + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return made;
    }();
    return path;
}

}  // namespace

Path fuzzFile(std::string_view name, ByteView contents) {
    const Path path = folder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(contents.data()), static_cast<std::streamsize>(contents.size()));
    return path;
}

Path fuzzFile(std::string_view name, std::string_view contents) {
    return fuzzFile(name, ByteView(reinterpret_cast<const u8*>(contents.data()), contents.size()));
}

std::pair<ByteView, ByteView> splitAtZero(ByteView input) {
    const auto zero = std::ranges::find(input, u8{0});
    // With no zero in the input, `at` is its size: the first part is then everything and the
    // second is empty.
    const size_t at = static_cast<size_t>(zero - input.begin());
    return {input.first(at), at < input.size() ? input.subspan(at + 1) : ByteView{}};
}

// Inputs run one after another in the same process, so a setting left by one would change what the
// next one does.
void resetFuzzHost() {
    resetHeadlessHost();
    hostFrameSkip = 0;
    speedButtonHeld = biosIntroSkipped = gbaClockEnabled = false;
    gbaSaveTypeOption = kSaveAutomatic;
    gbaFlashSelectSize(kSmallFlashBytes);
    dmgEmulatorType = kDmgTypeAutomatic;
    dmgSerialHandler = nullptr;
    cheatsEnabledFlag = false;
}

bool startAdvanceImage(std::string_view name, ByteView image) {
    resetFuzzHost();
    if (gbaLoadImage(name, image) == 0)
        return false;
    gbaInitCore({}, false);
    gbaResetCore();
    emulationActive = true;
    return true;
}

bool startAdvance() {
    static const u32 loop[] = {0xEAFFFFFE};  // b .
    return startAdvanceImage("fuzz.gba", ByteView(reinterpret_cast<const u8*>(loop), sizeof loop));
}

void runAdvanceFrames(int count) {
    for (int frame = 0; frame < count; ++frame)
        gbaRunCycles(kGbaFrameCycles);
}

Bytes gameBoyImage(u8 type, u8 ramCode, bool colour) {
    Bytes rom(0x8000);
    const auto put = [&](size_t address, std::initializer_list<u8> bytes) { std::ranges::copy(bytes, &rom[address]); };
    put(0x100, {0xC3, 0x50, 0x01});  // jp 0x150
    put(0x134, {'F', 'U', 'Z', 'Z'});
    // Seven bytes from 0x143 on, which puts the type at 0x147 and the RAM code at 0x149.
    put(0x143, {u8(colour ? 0x80 : 0), 0, 0, 0, type, 0, ramCode});
    // ld a,0x0a; ld (0x0000),a; ld hl,0xa000; loop: inc (hl); halt; nop; jr loop
    put(0x150, {0x3E, 0x0A, 0xEA, 0x00, 0x00, 0x21, 0x00, 0xA0, 0x34, 0x76, 0x00, 0x18, 0xFB});
    // The header checksum covers 0x134 to 0x14C, so it has to come after the header is filled in.
    // It wraps at 8 bits: 25 zero bytes would give 0xE7.
    u8 sum = 0;
    for (size_t at = 0x134; at < 0x14D; ++at)
        sum = static_cast<u8>(sum - rom[at] - 1);
    rom[0x14D] = sum;
    return rom;
}

bool startGameBoy(ByteView image) {
    resetFuzzHost();
    emulationActive = dmgOpenRom(fuzzFile("fuzz.gb", image));
    if (emulationActive)
        dmgResetMachine();
    return emulationActive;
}

void runGameBoyFrames(int count) {
    // The shift is worked out anew for each frame, because the program may change speed between
    // them; double speed needs twice the cycles.
    for (int frame = 0; frame < count; ++frame)
        dmgRunCycles(dmg::kFrameCycles << dmgDoubleSpeed);
}
