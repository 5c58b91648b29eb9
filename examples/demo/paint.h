// Turns a function from positions to colours into tiles.
#pragma once

#include "hardware.h"

enum { kClear = 0, kTileBytes = 32 };

// One of 16 colours.
typedef int Picture(int x, int y);

// Lays the tiles out row by row from `offset` in video memory.
void paint(u32 offset, int width, int height, Picture* picture);

// The sprites' banks are 16 to 31.
void setPalette(int bank, const u16 colors[16]);
