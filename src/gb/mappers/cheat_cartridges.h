// The Game Genie and the GameShark, run as cartridges of their own. Each has a little RAM in its ROM area.
#pragma once

#include "gb/cartridge.h"

inline u32 dmgGameSharkBank = 1;  // of 8 KB

// Neither has a proper header, so they are known by their code. Bytes beyond the image count as zeros, as they are once
// the image fills its banks.
DmgCheatCart dmgCheatCartridgeOf(ByteView rom);

// The same for the loaded image. A Game Genie's code registers are cleared.
DmgCheatCart dmgDetectCheatCartridge();

void dmgGameGenieWriteRom(u16 address, u8 value);

void dmgGameSharkWriteRom(u16 address, u8 value);
void dmgGameSharkRemap();
