/*
 * Builds small test cartridges and drives the 8-bit machine for the tests. A test describes a
 * `Cartridge`; `start` turns it into an image, opens it through a real file and resets the
 * machine. The emulator's state is global, so the constructor puts settings back to known values
 * before each test. The free functions then write memory, pass time and read results back.
 */
#include "gb/game_boy.h"

#include "common/little_endian.h"
#include "common/sound_settings.h"
#include "common/state_stream.h"
#include "common/text.h"
#include "gb/save/state.h"
#include "gb/serial.h"
#include "gb/sgb/border.h"
#include "gb/sound.h"
#include "gb/timing.h"
#include "gb/video/lcd.h"
#include "gb/video/palette.h"
#include "gb/video/picture.h"

Bytes Cartridge::image() const {
    Bytes rom(0x8000 << romCode);
    const auto put = [&](size_t address, const Bytes& bytes) { std::ranges::copy(bytes, &rom[address]); };
    // Each 8 KB half ends with its own number, from which `romBankAt` tells what is mapped. Halves
    // 6 and 7 both give bank 3. A program long enough to reach 0x1FFE would overwrite the first
    // number.
    for (size_t half = 0; half < rom.size() / 0x2000; ++half)
        storeLe<u16>(&rom[half * 0x2000 + 0x1FFE], half);
    // Each of the five interrupts adds 1 to E. A plain ret does not enable interrupts again, so a
    // program must do so to get another.
    for (int vector = 0x40; vector <= 0x60; vector += 8)
        put(vector, {0x1C, 0xC9});   // inc e; ret
    put(0x100, {0xC3, 0x50, 0x01});  // jp kProgram
    put(dmg::header::Title, {'T', 'E', 'S', 'T'});
    put(dmg::header::ColourFlag, {u8(colour ? 0x80 : 0), 0, 0, u8(sgb ? 3 : 0), type, romCode, ramCode});
    put(kProgram, program);
    // An endless jump to itself keeps the processor from running into the empty ROM behind the
    // program.
    put(kProgram + program.size(), {0x18, 0xFE});  // jr .
    return rom;
}

GameBoy::GameBoy() {
    resetHeadlessHost();
    dmgGenericFlashCart = dmgBorderShown = dmgSoundEcho = speedButtonHeld = false;
    dmgBorderAutomatic = dmgColourOption = dmgMonoPaletteSlot = hostFrameSkip = soundVolumeIndex = dmgCheatCount = 0;
    dmgMonoPalettes = dmg::repeatedGreys<24>();
    dmgSerialHandler = nullptr;
    layerToggleMask = 0xFF00;
    soundChannelMask = 0x3FF;
    // Must come after the cheat count is set to 0, or the map would still mark addresses of an
    // earlier test's codes.
    dmgCheatRebuildMap();
}

bool GameBoy::open(const Bytes& image, DmgEmulatorType model) {
    // Set before opening and resetting, as the start values depend on the model.
    dmgEmulatorType = model;
    emulationActive = dmgOpenRom(folder.write("test.gb", image));
    if (emulationActive)
        dmgResetMachine();
    return emulationActive;
}

void GameBoy::start(const Cartridge& cartridge, DmgEmulatorType model) {
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(open(cartridge.image(), model));
}

Bytes GameBoy::serialOutputOf(const Path& name, size_t count) {
    EXPECT_TRUE(open(readGzipFile(cartridgePath(name)).value().bytes));
    // Records each byte sent and answers with the same byte.
    dmgSerialHandler = [](u8 sent) { return headlessHost.serial.emplace_back(sent); };
    // Gives up after 3600 frames, about a minute of play, so the result may be shorter than asked
    // for.
    for (int frame = 0; frame < 3600 && headlessHost.serial.size() < count; ++frame)
        runFrames(1);
    return headlessHost.serial;
}

Bytes GameBoy::memoryAfterDriving(const Path& name, const std::string& model, int frames, u16 address, u16 length) {
    const CommandResult result = runCommand(
        shellQuoted(builtFile("tmb-headless")) + ' ' + shellQuoted(cartridgePath(name)) + " --model " + model +
        formatText(" --frames %d --dump %x:%x:", frames, address, length) + shellQuoted(folder / "memory") + " 2>&1");
    EXPECT_EQ(result.status, 0) << result.output;
    return folder.read("memory");
}

Bytes GameBoy::saveState() {
    Bytes block(1 << 19);
    EXPECT_TRUE(dmgSaveStateToMemory(block));
    // Returned unpacked, so two states can be compared byte by byte.
    return memoryGzipRead(block).bytes;
}

bool GameBoy::loadState(const Bytes& stream) {
    return dmgLoadStateFromFile(folder.write("state.sgm", stream));
}

void write(const std::vector<Write>& writes) {
    for (const Write& each : writes)
        dmgWriteByte(each.address, each.value);
}

void passCycles(int cycles) {
    // The run is announced in full but passed one cycle at a time.
    dmgBeginRun(cycles);
    while (cycles-- > 0)
        dmgPassTime(1);
}

void runFrames(int frames) {
    // The shift comes last: at double speed a frame takes twice the cycles.
    dmgRunCycles(frames * dmg::kFrameCycles << dmgDoubleSpeed);
}

int romBankAt(u16 address) {
    return (dmgReadByte(address + 0x1FFE) | dmgReadByte(address + 0x1FFF) << 8) / 2;
}

u16 pixelAt(int x, int y) {
    const u32 pixel = loadLe<u32>(frameLine(dmgFrameWidth(), y) + 4 * x);
    // Takes five bits a channel, red lowest, as the console stores colours. Needs a display format
    // of four bytes a pixel.
    return (pixel >> hostRedShift & 31) | (pixel >> hostGreenShift & 31) << 5 | (pixel >> hostBlueShift & 31) << 10;
}

std::vector<std::string> takeErrors() {
    return std::exchange(headlessHost.errors, {});
}
