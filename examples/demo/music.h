// A slow waltz on the sound chip's four channels, with a sampled bell.
#pragma once

#include "hardware.h"

void musicInit(void);
void musicFrame(u32 frame);

// Call as each vertical blank begins: the bell's samples follow on without a gap only if this is punctual.
void musicVBlank(u32 frame);
