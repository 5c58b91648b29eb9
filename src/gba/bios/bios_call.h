// The firmware's services for a machine that has no BIOS file. Most are worked out here, on the emulated registers and
// memory, and charged an estimate of their time; the waits and the divisions run as code in the built-in image.
#pragma once

#include "common/types.h"
#include "processor/bus.h"  // declares gbaBiosCall, which the processor calls for every SWI

enum class BiosCall : u8 {
    SoftReset = 0x00,
    RegisterRamReset = 0x01,
    Halt = 0x02,
    Stop = 0x03,
    IntrWait = 0x04,
    VBlankIntrWait = 0x05,
    Div = 0x06,
    DivArm = 0x07,  // the same with its operands swapped
    Sqrt = 0x08,
    ArcTan = 0x09,
    ArcTan2 = 0x0A,
    CpuSet = 0x0B,
    CpuFastSet = 0x0C,
    Checksum = 0x0D,
    BgAffineSet = 0x0E,
    ObjAffineSet = 0x0F,
    BitUnPack = 0x10,
    LZ77UnCompWram = 0x11,
    LZ77UnCompVram = 0x12,
    HuffUnComp = 0x13,
    RLUnCompWram = 0x14,
    RLUnCompVram = 0x15,
    Diff8bitUnFilterWram = 0x16,
    Diff8bitUnFilterVram = 0x17,
    Diff16bitUnFilter = 0x18,
    SoundBias = 0x19,
    MidiKey2Freq = 0x1F,
    SoundJumpList = 0x2A,
    AgbPrintFlush = 0xFA,
    DebugPrint = 0xFF,
};

// The warning about an unsupported call is shown once in the program's life.
inline bool biosWarningShown = false;
