// The HuC-1, an MBC1 with a bank register of six bits, whose RAM can always be read.
#pragma once

#include "gb/mappers/banks.h"

inline dmg::ModalRegisters dmgHuc1;

void dmgHuc1WriteRom(u16 address, u8 value);
void dmgHuc1WriteRam(u16 address, u8 value);
void dmgHuc1Remap();
