// The record through which the shell drives whichever machine is loaded.
#pragma once

#include "common/path.h"
#include "common/types.h"

struct CoreDriver {
    void (*run)(int cycles);
    void (*reset)();
    void (*cleanUp)();
    bool (*readBattery)(const Path&);
    bool (*writeBattery)(const Path&);
    bool (*readState)(const Path&);
    bool (*writeState)(const Path&);
    bool (*readMemState)(ByteView block);
    bool (*writeMemState)(std::span<u8> block);
    bool (*writePng)(const Path&);
    bool (*writeBmp)(const Path&);
    void (*updateStatus)();   // packs the status register for a viewer; null where there is nothing to pack
    int (*soundPairsHeld)();  // stereo samples made, or being made, that the host has not yet been given
    bool hasDebugger;
    int cyclesPerRun;
};
