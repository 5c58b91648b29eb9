/*
 * Derives the filters' channel masks from a table of three pixel layouts and runs the detour
 * through 565. The detour keeps the display's depth and shifts in shared globals, and
 * filterForce565 marks them as current. While that flag is set, surfaceFormat answers from the
 * saved copy; otherwise it passes on the current format.
 */
#include "filters/pixel_format.h"

namespace {

struct ChannelLayout {
    int bitsPerPixel;
    u32 redBlue;
    u32 green;
    u32 lowBits;
};

constexpr ChannelLayout kLayout565{16, 0xF81F, 0x07E0, 0x0821};
constexpr ChannelLayout kLayout555{15, 0x7C1F, 0x03E0, 0x0421};
constexpr ChannelLayout kLayout32{32, 0xFF00FF, 0x00FF00, 0x010101};

const ChannelLayout* findLayout(int depth, int format) {
    if (depth == 32)
        return &kLayout32;
    if (depth == 16 && format == 565)
        return &kLayout565;
    if (depth == 16 && format == 555)
        return &kLayout555;
    return nullptr;
}

void setMasks(const ChannelLayout& layout) {
    // Multiplying repeats a 16-bit mask in both halves of the word: 0x0821 * 0x00010001 is
    // 0x08210821. A 32-bit pixel fills the word alone.
    const u32 eachPixelOfWord = layout.bitsPerPixel == 32 ? 1 : 0x00010001;
    const u32 channels = (layout.redBlue | layout.green) * eachPixelOfWord;
    filterLowPixelMask = layout.lowBits * eachPixelOfWord;
    filterColorMask = channels & ~filterLowPixelMask;
    // Each channel's lowest bit and the one above it: 0x08210821 | 0x10421042 is 0x18631863.
    filterQuarterLowPixelMask = filterLowPixelMask | filterLowPixelMask << 1;
    filterQuarterColorMask = channels & ~filterQuarterLowPixelMask;
    filterInterpBitsPerPixel = layout.bitsPerPixel;
    filterInterpRedBlueMask = layout.redBlue;
    filterInterpGreenMask = layout.green;
    filterLowBitsMask = layout.lowBits;
}

}  // namespace

bool filterInitPixelFormat(int format) {
    const ChannelLayout* layout = findLayout(hostColorDepth, format);
    if (layout)
        setMasks(*layout);
    return layout != nullptr;
}

void filterBeginForce565() {
    if (hostColorDepth != 32)
        return;
    filterForce565 = true;
    hostSavedColorDepth = hostColorDepth;
    hostSavedRedShift = hostRedShift;
    hostSavedGreenShift = hostGreenShift;
    hostSavedBlueShift = hostBlueShift;
    setOutputFormat(kFormat565);
    setMasks(kLayout565);
}

void filterEndForce565() {
    if (!filterForce565)
        return;
    // Must come before the flag is cleared, since surfaceFormat returns the saved format only
    // while it is set.
    setOutputFormat(surfaceFormat());
    setMasks(kLayout32);
    filterForce565 = false;
}

OutputFormat surfaceFormat() {
    if (!filterForce565)
        return currentOutputFormat();
    return {hostSavedColorDepth, hostSavedRedShift, hostSavedGreenShift, hostSavedBlueShift};
}
