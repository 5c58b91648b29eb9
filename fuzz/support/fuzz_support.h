// What the fuzz targets share: files for the loaders that read from disk, and the two machines at rest with a small
// cartridge, ready for whatever a target hands them.
#pragma once

#include "common/path.h"
#include "common/types.h"

#include <cstdint>
#include <string_view>

// libFuzzer's input as bytes.
inline ByteView fuzzInput(const uint8_t* data, size_t size) {
    return {data, size};
}

// Writes the bytes to a file of that name in the process's own folder, which goes when the process ends.
Path fuzzFile(std::string_view name, ByteView contents);
Path fuzzFile(std::string_view name, std::string_view contents);

// Splits the input at its first zero byte: the part before it, and the part after it.
std::pair<ByteView, ByteView> splitAtZero(ByteView input);

// The headless host afresh, with every setting a target may touch at its default.
void resetFuzzHost();

// An Advance running a cartridge that only loops. True when it started.
bool startAdvance();
// The same with the image given; `name` tells its kind.
bool startAdvanceImage(std::string_view name, ByteView image);
void runAdvanceFrames(int count);

// A cartridge for the 8-bit machine with the given type byte (mapper, RAM, battery, clock) and RAM size code, whose
// program counts the frames in RAM.
Bytes gameBoyImage(u8 type, u8 ramCode, bool colour);
// The 8-bit machine running the image, opened from a file as the program opens it. True when it started.
bool startGameBoy(ByteView image);
void runGameBoyFrames(int count);
