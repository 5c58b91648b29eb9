/*
 * Reads the fixed fields of the cartridge header and returns them as numbered texts for a viewer,
 * with the header's check byte computed afresh next to the stored one.
 */
#include "gba/viewers/rom_info.h"

#include "common/maker_codes.h"
#include "common/messages.h"
#include "gba/memory.h"

namespace {

constexpr u32 kTitle = 0xA0;
constexpr u32 kGameCode = 0xAC;
constexpr u32 kMaker = 0xB0;
constexpr u32 kMainUnit = 0xB3;
constexpr u32 kDeviceType = 0xB4;
constexpr u32 kVersion = 0xBC;
constexpr u32 kComplement = 0xBD;
constexpr u8 kDebuggingHandler = 0x80;  // device type: the cartridge holds a debugging handler

std::string field(u32 offset, u32 size) {
    return boundedText({gbaRomRegion + offset, size});
}

// The byte that makes the header's bytes from the title to the version, and 0x19, sum to zero.
u8 headerComplement() {
    u32 sum = 0x19;
    for (u32 offset = kTitle; offset <= kVersion; ++offset)
        sum += gbaRomRegion[offset];
    // The result keeps the low eight bits only: a sum of 0x1234 gives 0xCC, and 0x34 + 0xCC is
    // 0x100.
    return -sum;
}

}  // namespace

ViewerTexts gbaRomInfo() {
    if (!gbaRomRegion)
        return {};
    // The code is two characters with no terminator of its own, so its length is given.
    const std::string maker(reinterpret_cast<const char*>(gbaRomRegion + kMaker), 2);
    // Null for a code without a name; the text for an unknown maker then takes its place.
    const char* const makerText = makerName(maker);
    const u8 device = gbaRomRegion[kDeviceType];
    return {
        {1079, field(kTitle, 12)},
        {1080, field(kGameCode, 4)},
        {1081, field(kMaker, 2)},
        {1086, makerText ? makerText : formatMessage(Message::Unknown)},
        {1082, formatText("%02x", gbaRomRegion[kMainUnit])},
        {1083, formatText("%02x", device) + (device & kDebuggingHandler ? " (DACS)" : "")},
        {1084, formatText("%02x", gbaRomRegion[kVersion])},
        {1085, formatText("%02x (%02x)", headerComplement(), gbaRomRegion[kComplement])},
    };
}
