// The display's settings that the demo uses, and how it shares out depth.
#pragma once

#include "hardware.h"

enum { kScreenWidth = 240, kScreenHeight = 160, kHorizon = 112, kSunX = 172, kSunY = 70 };

enum {
    kMode1 = 1,
    kLinearSpriteTiles = 1 << 6,
    kShowBg0 = 1 << 8,
    kShowBg1 = 1 << 9,
    kShowBg2 = 1 << 10,
    kShowSprites = 1 << 12,
};

// Priorities, from the front.
typedef enum { kDepthLettering, kDepthShore, kDepthMountains, kDepthSky } Depth;
