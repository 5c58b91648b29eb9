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

bool romHas(std::initializer_list<std::pair<size_t, u8>> bytes) {
    return std::ranges::all_of(bytes, [](auto byte) { return dmgRom[byte.first] == byte.second; });
}

}  // namespace

DmgCheatCart dmgDetectCheatCartridge() {
    if (dmgRom[2] == 'm' && asText(dmgRom).substr(5).starts_with("Genie(T")) {
        std::fill_n(&dmgRom[kGenieRegisters], kGenieRegisterCount, 0);
        return DmgCheatCart::GameGenie;
    }
    if (dmgRom[0x104] == 'D' && (romHas({{0x156, 0xEA}, {0x158, 0x7F}, {0x159, 0xEA}, {0x15B, 0x7F}}) ||
                                 romHas({{0x165, 0x3E}, {0x166, 0xD9}, {0x16D, 0xE1}, {0x16E, 0x7F}})))
        return DmgCheatCart::GameShark;
    return DmgCheatCart::None;
}

void dmgGameGenieWriteRom(u16 address, u8 value) {
    if (address > kGenieRegisters && address <= kGenieRegisters + kGenieRegisterCount)
        dmgMappedByte(address) = value;
}

void dmgGameSharkWriteRom(u16 address, u8 value) {
    if (address == kSharkBankRegister) {
        if (std::exchange(dmgGameSharkBank, value) != value)
            dmgGameSharkRemap();
    } else if (address >= kSharkRam) {
        dmgMappedByte(address) = value;
    }
}

void dmgGameSharkRemap() {
    dmgMapPages(dmg::kRomBankSize, &dmgRom[dmgGameSharkBank * kSharkBankSize & dmgRomSizeMask], kSharkBankSize);
}
