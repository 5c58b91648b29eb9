// What hangs in the sky: the sun, clouds, birds and the first stars.
#pragma once

#include "hardware.h"

void skyInit(void);
void skyFrame(u32 frame);
