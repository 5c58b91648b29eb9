// The firmware that stands at address 0 when there is no BIOS file: the exception vectors, the interrupt dispatcher,
// and the few calls that have to run as processor code.
#pragma once

#include "common/types.h"

// A lone BX LR, for whoever needs a routine that does nothing.
constexpr u32 kBiosReturnAddress = 0x9C;

// Belongs at the start of a BIOS region that is otherwise zero.
ByteView gbaBuiltInBios();
