/*
 * Turns the header of an image into sizes, masks, a mapper and freshly filled memory.
 * dmgConfigureCartridge runs the steps in a fixed order: the check comes first because the sizing
 * steps use the header's codes as a shift and a table index without testing them again. The
 * settled codes are written back into the image, so the header in dmgRom agrees with the globals.
 */
#include "gb/cartridge.h"

#include "common/frame_buffer.h"
#include "common/host.h"
#include "gb/core.h"
#include "gb/mappers/cheat_cartridges.h"
#include "gb/mappers/mappers.h"
#include "gb/mappers/mbc2.h"
#include "gb/mappers/mbc7.h"
#include "gb/mappers/tama5.h"
#include "gb/memory.h"
#include "gb/sgb/sgb.h"
#include "gb/video/palette.h"

#include <algorithm>

using namespace dmg;

namespace {

constexpr u32 kSmallestRom = 0x8000;
constexpr u8 kLargestRomCode = 8;

struct RamSize {
    u32 bytes;
    u32 mask;
};

// By the header's code. A chip of 2 KB gets a whole bank, so that the pages have something behind them.
constexpr RamSize kRamSizes[] = {{0, 0},           {0x2000, 0x07FF},   {0x2000, 0x1FFF},
                                 {0x8000, 0x7FFF}, {0x20000, 0x1FFFF}, {0x10000, 0xFFFF}};

constexpr u8 kFlashCartRamCode = 5;
constexpr u8 kFlashCartType = 0x1B;
constexpr u8 kGameGenieType = 0x55;
constexpr u8 kGameSharkType = 0x56;

// The boards that carry a battery. The rumble board 0x1D has RAM but none, so its RAM is lost with the power and it
// keeps no file; 0x1E is the one with a battery.
constexpr u8 kBatteryTypes[] = {0x03, 0x06, 0x09, 0x0D, 0x0F, 0x10, 0x13, 0x1B, 0x1E, 0x22, 0xFC, 0xFD, 0xFE, 0xFF};

// The flash cart setting beats everything, and a detected cheat device beats the header's own
// byte. The devices get type codes of their own, so they pass through the same board check and
// mapper installation as the rest.
u8 boardTypeOf(ByteView rom, bool genericFlashCart) {
    if (genericFlashCart)
        return kFlashCartType;
    switch (dmgCheatCartridgeOf(rom)) {
    case DmgCheatCart::GameGenie: return kGameGenieType;
    case DmgCheatCart::GameShark: return kGameSharkType;
    default: return rom[header::Type];
    }
}

void sizeRom() {
    u8& code = dmgRom[header::RomSize];
    // Raises the code until the size covers the image: 1 MB with code 0 stops at 5, since 0x8000
    // << 5 is 0x100000. Without the flash cart setting the header's size stands, even for a longer
    // image.
    while (dmgGenericFlashCart && code < kLargestRomCode && kSmallestRom << code < dmgRom.size())
        ++code;
    dmgRomSize = kSmallestRom << code;
    dmgRomSizeMask = dmgRomSize - 1;
    // Grows a short image and never cuts a long one. This may move the bytes that `code` refers
    // to, so `code` must not be used after it.
    dmgRom.resize(std::max<size_t>(dmgRom.size(), dmgRomSize));
}

void sizeRam() {
    u8& code = dmgRom[header::RamSize];
    if (dmgGenericFlashCart)
        code = kFlashCartRamCode;
    dmgCartRamSize = kRamSizes[code].bytes;
    dmgCartRamMask = kRamSizes[code].mask;
    dmgCartRam.assign(dmgCartRamSize, 0xFF);
}

// Two chips bring their own RAM, whatever the header says.
void fitMapperRam() {
    // Runs after sizeRam and the mapper's installation, and overrides the header's sizes. For an
    // MBC2 the buffer itself stays as sizeRam left it, possibly empty.
    if (dmgMapper == DmgMapper::Mbc2) {
        dmgCartRamSize = kDmgMbc2RamSize;
        dmgCartRamMask = dmgCartRamSize - 1;
    } else if (dmgMapper == DmgMapper::Tama5) {
        dmgCartRamSize = kDmgTama5CartRamSize;
        dmgCartRamMask = dmgCartRamSize - 1;
        dmgCartRam.assign(dmgCartRamSize, 0);
        dmgTama5Ram = {};
    }
}

void chooseMapper() {
    dmgCheatCartKind = dmgDetectCheatCartridge();
    dmgCartType = dmgRom[header::Type] = boardTypeOf(dmgRom, dmgGenericFlashCart);
    dmgInstallMapper(dmgCartType);
    fitMapperRam();
    dmgBatteryPresent = std::ranges::count(kBatteryTypes, dmgCartType);
}

void dmgInitBuffers() {
    dmgBuildColourCorrection();
    dmgSgbReset();
    // This also wipes the MBC2 and MBC7 cells that lie in dmgMemory, so saved contents have to be
    // loaded afterwards.
    dmgMemory.fill(0xFF);
    dmgWram = {};
    clearFrameBuffer();
}

}  // namespace

bool dmgCheckCartridge(ByteView rom, bool genericFlashCart) {
    if (rom[header::RomSize] > kLargestRomCode)
        return refuse(Message::UnsupportedRomSize, rom[header::RomSize]);
    // A flash cart's code is not tested, because sizeRam replaces it.
    if (!genericFlashCart && rom[header::RamSize] >= std::size(kRamSizes))
        return refuse(Message::UnsupportedRamSize, rom[header::RamSize]);
    const u8 type = boardTypeOf(rom, genericFlashCart);
    return dmgBoardExists(type) || refuse(Message::UnknownCartridgeType, type);
}

bool dmgConfigureCartridge() {
    if (!dmgCheckCartridge(dmgRom, dmgGenericFlashCart)) {
        dmgReleaseMemory();
        return false;
    }
    sizeRom();
    sizeRam();
    chooseMapper();
    dmgInitBuffers();
    dmgBootRomMapped = false;
    // Mapping comes last, since the sizing above can move the ROM and RAM buffers and pointers
    // taken earlier would dangle.
    dmgMapMemory();
    return true;
}

std::span<u8> dmgMapperCells() {
    switch (dmgMapper) {
    // If the buffer is not empty it holds at least 0x2000 bytes, so the cells fit in it.
    case DmgMapper::Mbc2: return {dmgCartRam.empty() ? &dmgMemory[kCartRam] : dmgCartRam.data(), kDmgMbc2RamSize};
    case DmgMapper::Mbc7: return {&dmgMemory[kCartRam], kDmgMbc7EepromSize};
    default: return {};
    }
}
