// A second interpreter of the processor, as plain as can be, for the real one to be measured against. It works on the
// same registers and memories, so both can start from one state and their results be compared.
#pragma once

#include "common/types.h"

namespace model {

// Set when an instruction reached a device, a port or a save chip, whose state a snapshot cannot restore.
inline bool reachedDevice = false;

// Set where the model cannot follow: at a software interrupt or a breakpoint.
inline bool outOfScope = false;

// Each executes the next instruction, as the execute loop would, and returns its cycles.
s32 armStep();
s32 thumbStep();

}  // namespace model
