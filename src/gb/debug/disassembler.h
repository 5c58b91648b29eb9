// The 8-bit processor's instructions as text. Memory is read as it is mapped now, past mappers, registers and cheats.
#pragma once

#include "common/disassembly.h"

// "0150 3E12   LD A,12h". Needs a loaded cartridge.
DisassembledLine dmgDisassembleOne(u16 address);
