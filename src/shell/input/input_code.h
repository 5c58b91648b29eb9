// One number for each physical input. Device 0 is the keyboard, whose inputs are scan codes; the controllers follow.
#pragma once

#include "common/types.h"

#include <vector>

using InputCode = u32;
using InputCodeList = std::vector<InputCode>;

constexpr u32 kKeyboardDevice = 0;
constexpr u32 kInputsPerDevice = 256;

// A controller's inputs.
constexpr u32 kFirstAxisInput = 0;  // two to an axis: low, high
constexpr u32 kFirstHatInput = 32;  // four to a hat: up, down, right, left
constexpr u32 kFirstButtonInput = 128;

constexpr InputCode makeInputCode(u32 device, u32 input) {
    return device * kInputsPerDevice + input;
}

constexpr u32 deviceOf(InputCode code) {
    return code / kInputsPerDevice;
}

constexpr u32 inputOf(InputCode code) {
    return code % kInputsPerDevice;
}
