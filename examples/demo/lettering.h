// Words, made of sprites.
#pragma once

#include "hardware.h"

void letteringInit(void);

void showTitle(u32 frame);

// Capital letters and digits, six pixels apart; anything else leaves a gap.
void showText(int x, int y, const char* text);
