// How a game under development talks to its programmer. A development cartridge has RAM at the top of its ROM space:
// the game puts characters into a ring there and calls a flush routine that the debugger supplies.
#pragma once

#include "common/types.h"

inline bool gbaAgbPrintOn = false;          // the user's setting
inline bool gbaAgbPrintFits = false;        // this image leaves the top of the ROM space free
inline bool gbaAgbPrintProtocolOn = false;  // the game has unlocked the ring and its header

// For `gbaInitCore`: plants the flush routine behind the image, if there is room.
void gbaInstallAgbPrint();

// A halfword write to region 0x08 or 0x09. False when the ROM ignores it.
bool gbaAgbPrintPortWrite(u32 address, u16 value);

// The flush: prints the ring up to the end of one line.
void gbaAgbPrintOutput();
