/*
 * Keeps the colour tables in step with the global depth and shifts. The tables are filled from
 * those globals, so setOutputFormat stores all four values before it builds.
 */
#include "common/output_format.h"

namespace {

template <class Pixel> void fillColorTable(std::array<Pixel, 0x10000>& table) {
    // In 565, white 0x7FFF becomes 0xF800 | 0x07C0 | 0x1F = 0xFFDF; green's sixth bit stays clear.
    for (u32 color = 0; color < table.size(); ++color)
        table[color] = static_cast<Pixel>((color & 0x1F) << hostRedShift | (color >> 5 & 0x1F) << hostGreenShift |
                                          (color >> 10 & 0x1F) << hostBlueShift);
}

}  // namespace

void buildOutputColorTables() {
    // Any other depth leaves both tables as they were.
    if (hostColorDepth == 16)
        fillColorTable(outputColorTable16);
    else if (hostColorDepth == 24 || hostColorDepth == 32)
        fillColorTable(outputColorTable32);
}

OutputFormat currentOutputFormat() {
    return {hostColorDepth, hostRedShift, hostGreenShift, hostBlueShift};
}

void setOutputFormat(const OutputFormat& format) {
    hostColorDepth = format.depth;
    hostRedShift = format.redShift;
    hostGreenShift = format.greenShift;
    hostBlueShift = format.blueShift;
    buildOutputColorTables();
}
