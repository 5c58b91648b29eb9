// A complete render plug-in. It triples the picture and darkens the right and bottom edge of every pixel, like the
// gaps between the cells of a liquid crystal screen. See docs/plugins.md.
#include "plugin_interface.h"

namespace {

constexpr uint32_t kScale = 3;

// Three quarters of a 565 colour. The mask drops the bits that the shift moved into the next channel.
uint16_t dimmed(uint16_t color) {
    return color - (color >> 2 & 0x39E7);
}

}  // namespace

const PluginInfoRecord* RenderPluginGetInfo() {
    static const PluginInfoRecord kInfo{"LCD Grid 3x", kScale << kPluginScaleShift, {}};
    return &kInfo;
}

void RenderPluginOutput(PluginOutputRecord* record) {
    for (uint32_t y = 0; y < record->outputHeight; ++y) {
        const auto* from = static_cast<const uint16_t*>(record->source) + y / kScale * record->sourcePitch / 2;
        auto* to = static_cast<uint16_t*>(record->destination) + y * record->destinationPitch / 2;
        for (uint32_t x = 0; x < record->outputWidth; ++x) {
            const bool inGap = x % kScale == kScale - 1 || y % kScale == kScale - 1;
            to[x] = inGap ? dimmed(from[x / kScale]) : from[x / kScale];
        }
    }
}
