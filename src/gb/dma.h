// The copy engines: one fills OAM; colour mode's fills video RAM, all at once or a block in each horizontal blank.
#pragma once

#include "common/types.h"

inline s32 dmgHdmaSource = 0;
inline s32 dmgHdmaDest = 0;
inline s32 dmgHdmaLength = 0;
inline bool dmgHdmaActive = false;

void dmgWriteOamDma(u8 value);

// HDMA1 to HDMA5.
void dmgWriteHdma(u16 address, u8 value);

void dmgHdmaBlock();
