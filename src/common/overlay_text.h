// Short red texts drawn straight into a frame.
#pragma once

#include "common/output_format.h"
#include "common/types.h"

#include <string_view>

struct TextSurface {
    u8* pixels;
    int pitch;
    int width;
    int height;
    OutputFormat format = currentOutputFormat();
};

// Draws `text` with its top left corner at (x, y); what falls outside the surface is clipped. Transparent text is half
// red and half what lay beneath.
void overlayText(const TextSurface& surface, int x, int y, std::string_view text, bool transparent);
