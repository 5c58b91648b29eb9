// The LCD's registers whose reads and writes are more than a byte of memory.
#pragma once

#include "common/types.h"

u8 dmgReadStat();
u8 dmgReadLy();

void dmgWriteLcdc(u8 value);
void dmgWriteStat(u8 value);
void dmgWriteScy(u8 value);
void dmgWriteScx(u8 value);
void dmgWriteLyc(u8 value);
void dmgWriteWy(u8 value);

// BGP, OBP0 and OBP1.
void dmgWriteShades(u16 address, u8 value);
