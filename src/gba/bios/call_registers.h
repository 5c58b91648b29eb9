// What all the emulated BIOS calls share: the registers that carry their arguments and results, and the rule that keeps
// them from copying the BIOS itself.
#pragma once

#include "processor/registers.h"

namespace bios {

inline constexpr u32& r0 = armRegisterFile[0];
inline constexpr u32& r1 = armRegisterFile[1];
inline constexpr u32& r2 = armRegisterFile[2];
inline constexpr u32& r3 = armRegisterFile[3];

// A call does nothing when its source starts or ends below work RAM.
constexpr bool mayRead(u32 source, u32 length) {
    constexpr u32 kAboveBiosArea = 0x0E000000;
    return (source & kAboveBiosArea) && (source + length) & kAboveBiosArea;
}

}  // namespace bios
