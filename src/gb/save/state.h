// Save states of the 8-bit machine. Version 11 is written; every version up to it is read.
#pragma once

#include "common/path.h"
#include "common/types.h"

bool dmgSaveStateToFile(const Path& path);
bool dmgSaveStateToMemory(std::span<u8> block);

// A state that is refused leaves the machine as it was.
bool dmgLoadStateFromFile(const Path& path);
bool dmgLoadStateFromMemory(ByteView block);
