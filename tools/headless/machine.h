// What the test driver needs of a machine beyond its `CoreDriver`.
#pragma once

#include "common/core_driver.h"
#include "headless/options.h"

#include <string>

struct RegisterValue {
    std::string name;
    u32 value;
    int digits;
};

struct Machine {
    const CoreDriver& driver;
    int cyclesPerFrame;  // in the unit of the driver's run call

    // Loads the image with its patch and its BIOS, and resets. A failure has been reported.
    bool (*open)(const Options&);

    // Adds a code of any kind that the machine knows, and turns cheats on. False, after a message, for a wrong one.
    bool (*addCheat)(std::string_view code);

    u8 (*readByte)(u32 address);
    std::vector<RegisterValue> (*registers)();
};

extern const Machine kAdvance;
extern const Machine kGameBoy;
