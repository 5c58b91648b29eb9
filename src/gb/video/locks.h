// While the LCD uses video RAM, OAM or the palettes the processor cannot: its writes are lost and it reads 0xFF. Just
// where each lock begins and ends differs by model and speed.
#pragma once

bool dmgVramReadLocked();
bool dmgVramWriteLocked();

bool dmgOamInUse();
bool dmgOamReadLocked();
bool dmgOamWriteLocked();

bool dmgPalettesLocked();
