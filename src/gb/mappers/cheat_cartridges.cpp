/*
 * Recognises two cheat cartridges by bytes of their code and handles writes to their ROM area.
 * Detection yields the kind, and the write functions then store into mapped ROM pages or, for the
 * GameShark, switch an 8 KB bank.
 */
#include "gb/mappers/cheat_cartridges.h"

#include "common/text.h"
#include "gb/mappers/banks.h"
#include "gb/memory.h"

#include <algorithm>
#include <utility>

namespace {

constexpr u16 kGenieRegisters = 0x4000;
constexpr u16 kGenieRegisterCount = 0x20;

constexpr u16 kSharkRam = 0x6000;
constexpr u16 kSharkBankRegister = 0x7FE1;
constexpr u32 kSharkBankSize = 0x2000;

bool romHas(ByteView rom, std::initializer_list<std::pair<size_t, u8>> bytes) {
    // The size test comes before the read, so an offset beyond the image counts as a mismatch.
    return std::ranges::all_of(bytes,
                               [&](auto byte) { return byte.first < rom.size() && rom[byte.first] == byte.second; });
}

}  // namespace

DmgCheatCart dmgCheatCartridgeOf(ByteView rom) {
    if (rom[2] == 'm' && asText(rom).substr(5).starts_with("Genie(T"))
        return DmgCheatCart::GameGenie;
    if (rom[0x104] == 'D' && (romHas(rom, {{0x156, 0xEA}, {0x158, 0x7F}, {0x159, 0xEA}, {0x15B, 0x7F}}) ||
                              romHas(rom, {{0x165, 0x3E}, {0x166, 0xD9}, {0x16D, 0xE1}, {0x16E, 0x7F}})))
        return DmgCheatCart::GameShark;
    return DmgCheatCart::None;
}

DmgCheatCart dmgDetectCheatCartridge() {
    const DmgCheatCart kind = dmgCheatCartridgeOf(dmgRom);
    if (kind == DmgCheatCart::GameGenie)
        std::fill_n(&dmgRom[kGenieRegisters], kGenieRegisterCount, 0);
    return kind;
}

void dmgGameGenieWriteRom(u16 address, u8 value) {
    if (address > kGenieRegisters && address <= kGenieRegisters + kGenieRegisterCount)
        dmgMappedByte(address) = value;
}

void dmgGameSharkWriteRom(u16 address, u8 value) {
    // The bank register lies inside the RAM range, so it must be tested first or the write would
    // be stored as data.
    if (address == kSharkBankRegister) {
        if (std::exchange(dmgGameSharkBank, value) != value)
            dmgGameSharkRemap();
    } else if (address >= kSharkRam) {
        dmgMappedByte(address) = value;
    }
}

void dmgGameSharkRemap() {
    // Half a usual ROM bank is mapped, 0x4000 to 0x5FFF, which leaves the RAM at 0x6000 in place.
    // Bank 3 starts at offset 0x6000.
    dmgMapPages(dmg::kRomBankSize, &dmgRom[dmgGameSharkBank * kSharkBankSize & dmgRomSizeMask], kSharkBankSize);
}
