/*
 * Turns the cartridge header into labelled texts for display. The helpers translate single header
 * codes into names and fall back to a common text for unknown ones. gbRomInfo first checks that
 * the header and the whole ROM are in memory, then recomputes both checksums so that they can be
 * shown beside the stored ones.
 */
#include "gb/viewers/rom_info.h"

#include "common/maker_codes.h"
#include "common/messages.h"
#include "gb/cartridge.h"

#include <map>

namespace {

using namespace dmg::header;

constexpr size_t kNewMaker = 0x144;
constexpr size_t kDestination = 0x14A;
constexpr size_t kOldMaker = 0x14B;
constexpr size_t kVersion = 0x14C;
constexpr size_t kComplement = 0x14D;
constexpr size_t kChecksum = 0x14E;  // big-endian
constexpr u8 kSeeNewMaker = 0x33;

std::string unknown() {
    return formatMessage(Message::Unknown);
}

std::string typeName(u8 type) {
    static const std::map<u8, const char*> kTypes = {
        {0x00, "ROM"},
        {0x01, "ROM+MBC1"},
        {0x02, "ROM+MBC1+RAM"},
        {0x03, "ROM+MBC1+RAM+BATT"},
        {0x05, "ROM+MBC2"},
        {0x06, "ROM+MBC2+BATT"},
        {0x0B, "ROM+MMM01"},
        {0x0C, "ROM+MMM01+RAM"},
        {0x0D, "ROM+MMM01+RAM+BATT"},
        {0x0F, "ROM+MBC3+TIMER+BATT"},
        {0x10, "ROM+MBC3+TIMER+RAM+BATT"},
        {0x11, "ROM+MBC3"},
        {0x12, "ROM+MBC3+RAM"},
        {0x13, "ROM+MBC3+RAM+BATT"},
        {0x19, "ROM+MBC5"},
        {0x1A, "ROM+MBC5+RAM"},
        {0x1B, "ROM+MBC5+RAM+BATT"},
        {0x1C, "ROM+MBC5+RUMBLE"},
        {0x1D, "ROM+MBC5+RUMBLE+RAM"},
        {0x1E, "ROM+MBC5+RUMBLE+RAM+BATT"},
        {0x22, "ROM+MBC7+BATT"},
        {0x55, "GameGenie"},
        {0x56, "GameShark V3.0"},
        {0xFC, "ROM+POCKET CAMERA"},
        {0xFD, "ROM+BANDAI TAMA5"},
        {0xFE, "ROM+HuC-3"},
        {0xFF, "ROM+HuC-1"},
    };
    // Codes between the listed ones, such as 0x04, end up here as unknown too.
    const auto found = kTypes.find(type);
    return found == kTypes.end() ? unknown() : found->second;
}

std::string romSizeName(u8 size) {
    // Each code doubles the size: 32K shifted left by the code, so 3 gives 256K. Codes from 8 on
    // are unknown.
    static constexpr const char* kSizes[] = {"32K", "64K", "128K", "256K", "512K", "1M", "2M", "4M"};
    return size < std::size(kSizes) ? kSizes[size] : unknown();
}

std::string ramSizeName(u8 size) {
    // The codes do not follow the size: 4 is 128K and 5 is 64K. Entry 0 is null and must never
    // become a string, so code 0 returns before the lookup.
    static constexpr const char* kSizes[] = {nullptr, "2K", "8K", "32K", "128K", "64K"};
    if (size == 0)
        return formatMessage(Message::None);
    return size < std::size(kSizes) ? kSizes[size] : unknown();
}

}  // namespace

ViewerTexts gbRomInfo() {
    if (!dmgCartridgeLoaded() || dmgRom.size() < End || dmgRomSize > dmgRom.size())
        return {};
    const ByteView rom(dmgRom);
    // An old code of 0x33 refers to the two characters at 0x144; other values are themselves
    // written as two hex digits, so 0x01 becomes "01".
    const std::string maker = rom[kOldMaker] == kSeeNewMaker ? std::string(asText(rom.subspan(kNewMaker, 2)))
                                                             : formatText("%02X", rom[kOldMaker]);
    const char* const makerText = makerName(maker);

    // The header check starts at 0 and subtracts each byte and one more. Over the 25 bytes up to
    // the version this equals the negated sum plus 25, so a header of zeros gives 0xE7.
    u32 complement = 25;
    for (size_t offset = Title; offset <= kVersion; ++offset)
        complement += rom[offset];
    u32 checksum = 0;
    for (const u8 byte : rom.first(dmgRomSize))
        checksum += byte;
    // The stored checksum does not count its own two bytes. Only the low 16 bits are shown, so a
    // sum that wraps at 32 bits does no harm.
    checksum -= rom[kChecksum] + rom[kChecksum + 1];

    // Where a line has two check values, the computed one comes first and the header's follows in
    // brackets.
    return {
        {1079, boundedText(rom.subspan(Title, TitleSize))},
        {1086, formatText("%02x", rom[ColourFlag])},
        {1081, maker},
        {1093, makerText ? makerText : unknown()},
        {1082, formatText("%02x", rom[SgbFlag])},
        {1083, formatText("%02x (%s)", rom[Type], typeName(rom[Type]))},
        {1087, formatText("%02x (%s)", rom[RomSize], romSizeName(rom[RomSize]))},
        {1088, formatText("%02x (%s)", rom[RamSize], ramSizeName(rom[RamSize]))},
        {1089, formatText("%02x", rom[kDestination])},
        {1090, formatText("%02x", rom[kOldMaker])},
        {1084, formatText("%02x", rom[kVersion])},
        {1085, formatText("%02x (%02x)", u8(-complement), rom[kComplement])},
        {1091, formatText("%04x (%04x)", checksum & 0xFFFF, rom[kChecksum] << 8 | rom[kChecksum + 1])},
    };
}
