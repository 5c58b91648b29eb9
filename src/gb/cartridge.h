// The cartridge: its image, its RAM, and what its header says about the chips on its board.
#pragma once

#include "common/types.h"

namespace dmg::header {

constexpr size_t Title = 0x134;
constexpr size_t TitleSize = 15;
constexpr size_t ColourFlag = 0x143;
constexpr size_t SgbFlag = 0x146;
constexpr size_t Type = 0x147;
constexpr size_t RomSize = 0x148;
constexpr size_t RamSize = 0x149;
constexpr size_t End = 0x150;

}  // namespace dmg::header

enum class DmgMapper { Mbc1, Mbc2, Mmm01, Mbc3, Mbc5, Mbc7, GameGenie, GameShark, Tama5, Huc3, Huc1 };
enum class DmgCheatCart { None, GameGenie, GameShark };

// Ignore the header and treat every image as an MBC5 board with 64 KB of RAM. It takes effect at the next open.
inline bool dmgGenericFlashCart = false;

inline Bytes dmgRom;  // at least `dmgRomSize` bytes; an image may be longer than its header says
inline u32 dmgRomSize = 0;
inline u32 dmgRomSizeMask = 0;

inline Bytes dmgCartRam;  // empty when the header asks for none; an MBC2's own cells then lie in `dmgMemory`
inline u32 dmgCartRamSize = 0;
inline u32 dmgCartRamMask = 0;

inline u8 dmgCartType = 0;
inline DmgMapper dmgMapper = DmgMapper::Mbc1;
inline DmgCheatCart dmgCheatCartKind = DmgCheatCart::None;
inline bool dmgBatteryPresent = false;

inline bool dmgCartridgeLoaded() {
    return !dmgRom.empty();
}

inline ByteView dmgCartTitle() {
    return ByteView(dmgRom).subspan(dmg::header::Title, dmg::header::TitleSize);
}

// Whether the machine knows the sizes and the board that the header names, touching nothing. If not, that has been
// reported. The image holds at least a header.
bool dmgCheckCartridge(ByteView rom, bool genericFlashCart);

// Sizes ROM and RAM by the header, installs the mapper and prepares the buffers. A failure has been reported, and
// releases the machine.
bool dmgConfigureCartridge();

// The 512 bytes that an MBC2 or an MBC7 holds in itself; empty for every other board.
std::span<u8> dmgMapperCells();
