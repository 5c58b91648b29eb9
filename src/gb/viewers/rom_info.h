// What the cartridge header says, as the ROM information dialog shows it.
#pragma once

#include "common/viewer_picture.h"

// Empty while no 8-bit cartridge is loaded. Texts from the header are its bytes up to the first zero.
ViewerTexts gbRomInfo();
