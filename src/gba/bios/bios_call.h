// The firmware's services for a machine that has no BIOS file. Most are worked out here, on the emulated registers and
// memory, and charged an estimate of their time; the waits and the divisions run as code in the built-in image.
#pragma once

#include "common/types.h"

// The warning about an unsupported call is shown once in the program's life.
inline bool biosWarningShown = false;

// `comment` is the whole comment field of the instruction: 24 bits in ARM state, 8 in THUMB state.
void gbaBiosCall(u32 comment);
