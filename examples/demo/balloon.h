// The hot-air balloon, which drifts where the pad pushes it.
#pragma once

#include "hardware.h"

void balloonInit(void);
void balloonFrame(u32 frame);
