// An 8-bit machine for a test, and cartridges made to measure.
#pragma once

#include "common/run_settings.h"
#include "gb/bus.h"
#include "gb/cartridge.h"
#include "gb/core.h"
#include "gb/cpu/processor.h"
#include "gb/model.h"
#include "gb/registers.h"
#include "headless/headless_host.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <gmock/gmock.h>

struct Cartridge {
    u8 type = 0;
    u8 romCode = 0;
    u8 ramCode = 0;
    bool colour = false;
    bool sgb = false;
    Bytes program = {};  // starts at `kProgram`, and is followed by an endless loop

    // Every interrupt counts itself in E and returns with interrupts off. Each 8 KB ends with its own number.
    Bytes image() const;
};

constexpr u16 kProgram = 0x150;

class GameBoy : public testing::Test {
protected:
    GameBoy();
    ~GameBoy() override { dmgReleaseMemory(); }

    bool open(const Bytes& image, DmgEmulatorType model = kDmgTypeAutomatic);
    void start(const Cartridge& cartridge, DmgEmulatorType model = kDmgTypeAutomatic);

    // Runs a cartridge of the build until it has sent so many bytes, or for a minute.
    Bytes serialOutputOf(const Path& name, size_t count);

    // Runs a cartridge of the build in tmb-headless on a model ("gb", "cgb", ...), and returns memory after the run.
    Bytes memoryAfterDriving(const Path& name, const std::string& model, int frames, u16 address, u16 length);

    // The stream of a save state.
    Bytes saveState();
    bool loadState(const Bytes& stream);

    ScratchFolder folder;
};

struct Write {
    u16 address;
    u8 value;
};

void write(const std::vector<Write>& writes);

// Lets time pass for the devices alone.
void passCycles(int cycles);
void runFrames(int frames);

// The number of the 16 KB bank that an address shows.
int romBankAt(u16 address);

// The console colour at (x, y) of the frame buffer.
u16 pixelAt(int x, int y);

// The errors that the host was shown since the last call.
std::vector<std::string> takeErrors();

inline auto oneError(const std::string& part) {
    return testing::ElementsAre(testing::HasSubstr(part));
}
