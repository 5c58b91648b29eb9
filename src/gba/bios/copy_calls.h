// The BIOS's copies and fills: from R0 to R1, as the control word in R2 says.
#pragma once

#include "common/types.h"

constexpr u32 kCopyCountMask = 0x1FFFFF;
constexpr u32 kCopyFill = 1 << 24;   // the source stands still
constexpr u32 kCopyWords = 1 << 26;  // in place of halfwords

void gbaBiosCpuSet();
void gbaBiosCpuFastSet();  // always words, in whole blocks of eight

// Fills the sound driver's table of entry points at R0 with a routine that only returns.
void gbaBiosSoundJumpList();
