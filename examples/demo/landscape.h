// The backgrounds: the near shore, the mountains, the sun's rays and the sky, and their reflections in the lake.
#pragma once

#include "hardware.h"

void landscapeInit(void);

// Call in the vertical blank.
void landscapeFrame(u32 frame);
