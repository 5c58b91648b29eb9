// The test driver's command line.
#pragma once

#include "common/joypad.h"
#include "common/path.h"
#include "common/types.h"
#include "gb/model.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

struct MemoryDump {
    u32 address;
    u32 length;
    Path file;
};

// A path that is empty was not asked for.
struct Options {
    Path image;
    u32 frames = 600;
    std::map<u32, JoypadBits> keys;  // what is held from each frame on
    std::optional<u16> debuggerPort;

    // What the machine is given.
    DmgEmulatorType model = kDmgTypeAutomatic;
    bool border = false;
    u32 flashSize = 0x10000;
    bool clock = false;
    Path bios;
    Path patch;
    Path battery;
    Path loadState;
    std::vector<std::string> cheats;  // codes, added after the state is loaded

    // What is taken from it afterwards.
    Path saveState;
    Path png;
    Path wav;
    Path serial;
    std::vector<MemoryDump> dumps;
    bool registers = false;
};

// Nothing when an argument is wrong; that has been reported, with the usage.
std::optional<Options> parseOptions(std::span<const std::string_view> arguments);
