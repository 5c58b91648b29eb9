// What the filters and blenders know of the pixel format: masks that let them work on the three channels of a packed
// pixel at once, and the detour through 565 for the filters that read nothing else.
#pragma once

#include "common/output_format.h"
#include "common/types.h"

// At 16 bits these four hold the mask twice, once in each half.
inline u32 filterColorMask = 0xF7DEF7DE;            // all but each channel's lowest bit
inline u32 filterLowPixelMask = 0x08210821;         // each channel's lowest bit
inline u32 filterQuarterColorMask = 0xE79CE79C;     // all but the two lowest bits
inline u32 filterQuarterLowPixelMask = 0x18631863;  // the two lowest bits

inline int filterInterpBitsPerPixel = 0;  // 15, 16 or 32
inline u32 filterInterpRedBlueMask = 0;
inline u32 filterInterpGreenMask = 0;

// Sets the masks for hostColorDepth. At 16 bits `format` is 565 or 555; at 32 bits it is ignored. False, with nothing
// changed, for any other depth or format.
bool filterInitPixelFormat(int format);

// The user's "Disable MMX" switch. Every kernel has one portable form, so the picture is the same either way.
inline bool filterUseMmx = true;

// While the machines draw 565 for a 32-bit display, the display's own format waits here.
inline bool filterForce565 = false;
inline int hostSavedColorDepth = 0;
inline int hostSavedRedShift = 0;
inline int hostSavedGreenShift = 0;
inline int hostSavedBlueShift = 0;

// On a 32-bit display: saves its format, then switches the colour tables and the masks to 565. Elsewhere, nothing.
void filterBeginForce565();

// Brings the saved format and its masks back, if there is one.
void filterEndForce565();

// The format of the display's surface, whatever the machines draw in.
OutputFormat surfaceFormat();
