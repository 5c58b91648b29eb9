/*
 * Picks the mapper for a cartridge type from a table and puts its functions in the bus hooks.
 * dmgInstallMapper must come before dmgRemapCartridge, which calls the hook it stored. Resetting
 * touches the register records but maps nothing, so the banks change when a remap follows.
 */
#include "gb/mappers/mappers.h"

#include "gb/bus.h"
#include "gb/mappers/cheat_cartridges.h"
#include "gb/mappers/huc1.h"
#include "gb/mappers/huc3.h"
#include "gb/mappers/mbc1.h"
#include "gb/mappers/mbc2.h"
#include "gb/mappers/mbc3.h"
#include "gb/mappers/mbc5.h"
#include "gb/mappers/mbc7.h"
#include "gb/mappers/mmm01.h"
#include "gb/mappers/tama5.h"

#include <algorithm>

namespace {

// One row of the table. A null function means the board has no handler of its own for that access.
struct Board {
    DmgMapper mapper;
    std::vector<u8> types;
    void (*writeRom)(u16, u8);
    void (*writeRam)(u16, u8);
    u8 (*readRam)(u16);
    void (*remap)();
};

using enum DmgMapper;

// No type stands in two rows, so their order does not matter. Type 0x00 shares the MBC1 row, and
// 0xFC the MBC3 row.
const Board kBoards[] = {
    {Mbc1, {0x00, 0x01, 0x02, 0x03, 0x08, 0x09}, dmgMbc1WriteRom, dmgMbc1WriteRam, dmgMbc1ReadRam, dmgMbc1Remap},
    {Mbc2, {0x05, 0x06}, dmgMbc2WriteRom, dmgMbc2WriteRam, nullptr, dmgMbc2Remap},
    {Mmm01, {0x0B, 0x0C, 0x0D}, dmgMmm01WriteRom, dmgMmm01WriteRam, nullptr, dmgMmm01Remap},
    {Mbc3, {0x0F, 0x10, 0x11, 0x12, 0x13, 0xFC}, dmgMbc3WriteRom, dmgMbc3WriteRam, dmgMbc3ReadRam, dmgMbc3Remap},
    {Mbc5, {0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E}, dmgMbc5WriteRom, dmgMbc5WriteRam, dmgMbc5ReadRam, dmgMbc5Remap},
    {Mbc7, {0x22}, dmgMbc7WriteRom, dmgMbc7WriteRam, dmgMbc7ReadRam, dmgMbc7Remap},
    {Tama5, {0xFD}, nullptr, dmgTama5WriteRam, dmgTama5ReadRam, dmgTama5Remap},
    {Huc3, {0xFE}, dmgHuc3WriteRom, dmgHuc3WriteRam, dmgHuc3ReadRam, dmgHuc3Remap},
    {Huc1, {0xFF}, dmgHuc1WriteRom, dmgHuc1WriteRam, nullptr, dmgHuc1Remap},
    {GameGenie, {0x55}, dmgGameGenieWriteRom, nullptr, nullptr, nullptr},
    {GameShark, {0x56}, dmgGameSharkWriteRom, nullptr, nullptr, dmgGameSharkRemap},
};

void (*remapHook)() = nullptr;

const Board* boardOf(u8 cartType) {
    const auto board =
        std::ranges::find_if(kBoards, [&](const Board& each) { return std::ranges::count(each.types, cartType); });
    return board == std::end(kBoards) ? nullptr : board;
}

}  // namespace

bool dmgBoardExists(u8 cartType) {
    return boardOf(cartType);
}

bool dmgInstallMapper(u8 cartType) {
    const Board* board = boardOf(cartType);
    // An unknown type leaves before anything is assigned, so the mapper and hooks installed
    // earlier stay as they were.
    if (!board)
        return false;
    dmgMapper = board->mapper;
    dmgRomWriteHook = board->writeRom;
    dmgRamWriteHook = board->writeRam;
    dmgRamReadHook = board->readRam;
    remapHook = board->remap;
    return true;
}

void dmgResetMappers() {
    dmgMbc1 = {};
    dmgMbc2 = {};
    dmgMbc3 = {};
    // The rumble flag is derived from the type, so dmgCartType must be set before the reset.
    dmgMbc5 = {.rumble = dmgCartType >= 0x1C && dmgCartType <= 0x1E};
    dmgMbc7 = {};
    dmgMmm01 = {};
    dmgHuc1 = {};
    dmgHuc3 = {};
    dmgTama5 = {};
    dmgGameSharkBank = 1;
}

void dmgRemapCartridge() {
    // The hook is null until a mapper is installed, and for the Game Genie, which has no banks to
    // map.
    if (remapHook)
        remapHook();
}
