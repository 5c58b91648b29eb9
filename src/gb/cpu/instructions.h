// The instruction set, as a table.
#pragma once

#include "common/types.h"

#include <array>

struct DmgInstruction {
    int (*execute)();  // with PC behind the opcode; gives the cycles that a taken branch adds
    int cycles;
};

constexpr u8 kDmgPrefixOpcode = 0xCB;
constexpr int kDmgPrefixPage = 256;

// By opcode, and from `kDmgPrefixPage` on by the byte behind the prefix.
using DmgInstructionTable = std::array<DmgInstruction, 2 * kDmgPrefixPage>;
extern const DmgInstructionTable dmgInstructions;

void dmgPush(u16 value);
