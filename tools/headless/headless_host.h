// A host with no window, sound device or pacing. Its clock moves only with the emulated frames, so two runs agree byte
// for byte. The test driver, the tests, the benchmarks and the fuzzers all run their machines on it.
#pragma once

#include "common/host.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

struct HeadlessHost {
    // What the machine is given.
    std::array<JoypadBits, kPadCount> pads{};  // the first is the default pad
    Tilt tilt;
    s64 startTime = 1'000'000'000;  // 2001-09-09 01:46:40, a Sunday
    bool pauseAfterFrame = false;
    bool keepSound = false;
    std::function<void()> onFrameEnded;  // runs just before the pads are read
    std::function<void()> onFrameDrawn;

    // What it gave back.
    int framesEnded = 0;
    int framesDrawn = 0;
    int printouts = 0;
    std::vector<int> screenshots;
    std::vector<s16> sound;  // with `keepSound`
    Bytes serial;            // for whoever plugs into the 8-bit serial port
    std::vector<std::string> errors;
    std::string debugOutput;
};

inline HeadlessHost headlessHost;

// Starts afresh, with 32-bit pixels and an open sound output at 44100 Hz.
void resetHeadlessHost();
