/* What a render plug-in and Tamberlin agree on. This header is plain C and needs nothing else of the project, so a
   plug-in's author can copy it. See docs/plugins.md. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { kPluginScaleShift = 16, kPluginScaleMask = 0xF };

typedef struct PluginInfoRecord {
    char name[60];  /* shown in the selection dialog */
    uint32_t flags; /* bits 16 to 19 give the magnification: 3 or 4, and 2 for any other value */
    uint8_t reserved[8];
} PluginInfoRecord;

/* Both pictures are 565. Pitches are in bytes, widths and heights in pixels. */
typedef struct PluginOutputRecord {
    uint32_t size;  /* of this record */
    uint32_t flags; /* the plug-in's own */
    const void* source;
    uint32_t sourcePitch;
    uint32_t sourceWidth;
    uint32_t sourceHeight; /* counts one line below the picture, or two at 4x */
    void* destination;
    uint32_t destinationPitch;
    uint32_t destinationWidth;
    uint32_t destinationHeight;
    uint32_t outputWidth;
    uint32_t outputHeight;
} PluginOutputRecord;

/* A plug-in exports these two. */
const PluginInfoRecord* RenderPluginGetInfo(void);
void RenderPluginOutput(PluginOutputRecord* record);

#ifdef __cplusplus
}
#endif
