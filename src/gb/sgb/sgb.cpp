/*
 * Carries out the command that the receiver has gathered in `dmgSgbPackets`. Short commands take
 * their values straight from the packets and change the palettes, the attribute map, the mask or
 * the players. Bulk transfers first read 4096 bytes through `captureScreen`, then fill the stored
 * palettes, the attribute files or the border. Border pieces are noted in `dmgSgbTransferFlags`
 * until there is enough to draw, and a mask holds back drawing of the border until it is lifted.
 */
#include "gb/sgb/sgb.h"

#include "common/host.h"
#include "common/little_endian.h"
#include "common/run_settings.h"
#include "gb/core.h"
#include "gb/model.h"
#include "gb/sgb/attributes.h"
#include "gb/sgb/border.h"
#include "gb/sgb/receiver.h"
#include "gb/video/palette.h"
#include "gb/video/picture.h"
#include "gb/video/tiles.h"

#include <algorithm>
#include <cstring>

using namespace dmg;

namespace {

// The rest are for the console's own sound chip and processor, which are not here.
enum class Command {
    Palettes01 = 0x00,
    Palettes23 = 0x01,
    Palettes03 = 0x02,
    Palettes12 = 0x03,
    AttributeBlocks = 0x04,
    AttributeLines = 0x05,
    AttributeDivide = 0x06,
    AttributeCharacters = 0x07,
    SetPalettes = 0x0A,
    TransferPalettes = 0x0B,
    Multiplayer = 0x11,
    TransferBorderTiles = 0x13,
    TransferBorderMap = 0x14,
    TransferAttributeFiles = 0x15,
    SetAttributeFile = 0x16,
    Mask = 0x17,
};

// The bits of `dmgSgbTransferFlags`.
constexpr s32 kFirstTiles = 1 << 0;
constexpr s32 kSecondTiles = 1 << 1;
constexpr s32 kBorderMap = 1 << 2;

constexpr int kBorderColours = 64;  // where they start in `dmgPalette`, and how many there are
constexpr u8 kCancelMask = 0x40;

// A reference, so each command sees the packets as they are when it runs.
const auto& packet = dmgSgbPackets;

u16 packetWord(size_t offset) {
    return loadLe<u16>(&packet[offset]);
}

// Bulk data is put on the screen as tiles, and the console reads it out of the picture.
using Transfer = std::array<u8, 0x1000>;

Transfer captureScreen() {
    Transfer data;
    const u16 map = kVram + dmgMapOffset(lcdc::BackgroundMap);
    // The 256 tiles lie 20 to a row on the screen, but the map has 32 to a row. Cell 45 is row 2,
    // column 5, and so map entry 2 * 32 + 5 = 69. The scroll position plays no part.
    for (size_t cell = 0; cell < data.size() / kTileBytes; ++cell) {
        const u8 entry = dmgMappedByte(map + cell / kSgbColumns * kMapSize + cell % kSgbColumns);
        std::copy_n(&dmgMappedByte(kVram + dmgTileOffset(entry)), kTileBytes, &data[cell * kTileBytes]);
    }
    return data;
}

// Changes made under a mask are not drawn at once. `setMask` calls this after storing the new
// mask, so lifting it draws them.
void redrawBorder() {
    if (dmgSgbMask == SgbMask::None)
        dmgSgbDrawBorder();
}

void setMask(SgbMask mask) {
    dmgSgbMask = mask;
    redrawBorder();
    // `None` and `Freeze` leave the screen's lines as they are; the other two fill them with one
    // colour.
    if (mask != SgbMask::Black && mask != SgbMask::Colour0)
        return;
    std::array<u16, kScreenWidth> line;
    line.fill(mask == SgbMask::Black ? kBlack : dmgPalette[0]);
    for (int y = 0; y < kScreenHeight; ++y)
        dmgStoreScreenLine(y, line);
}

// The colour at byte 1 goes to all four palettes as their shared colour 0. Shades 1 to 3 of the
// first palette follow at bytes 3, 5 and 7, those of the second at 9, 11 and 13.
void setPalettePair(int first, int second) {
    for (int palette = 0; palette < 4; ++palette)
        dmgPalette[4 * palette] = packetWord(1);
    for (int shade = 1; shade < 4; ++shade) {
        dmgPalette[4 * first + shade] = packetWord(1 + 2 * shade);
        dmgPalette[4 * second + shade] = packetWord(7 + 2 * shade);
    }
    redrawBorder();
}

void setAttributeFile(u8 number) {
    // Six bits reach 63 but there are 45 files, so 50 calls up the last one, 44.
    dmgSgbAttributeMap = dmgSgbAttributeFiles[std::min<size_t>(number & 0x3F, dmgSgbAttributeFiles.size() - 1)];
    if (packet[1] & kCancelMask)
        setMask(SgbMask::None);
}

void setPalettes() {
    // The remainder keeps the number inside the table of 512: 515 picks palette 3.
    for (int palette = 0; palette < 4; ++palette)
        std::ranges::copy(dmgSgbSystemPalettes[packetWord(1 + 2 * palette) % dmgSgbSystemPalettes.size()],
                          &dmgPalette[4 * palette]);
    const u8 options = packet[9];
    if (options & 0x80)
        setAttributeFile(options);
    if (options & kCancelMask)
        setMask(SgbMask::None);
}

void setMultiplayer() {
    dmgSgbMultiplayer = packet[1] & 1;
    // The second bit counts only along with the first: 3 means four players, while 2 means one.
    dmgSgbFourPlayers = dmgSgbMultiplayer && packet[1] & 2;
    dmgSgbPadId = kDmgSgbFirstPadId - dmgSgbMultiplayer;  // games know the console by this change
}

void transferAttributeFiles() {
    const Transfer data = captureScreen();
    // Runs on through all the files. Each has 360 cells, or 90 bytes, so the 45 take 4050 of the
    // 4096 bytes and every file starts on a whole byte.
    size_t cell = 0;
    for (DmgSgbAttributes& file : dmgSgbAttributeFiles)
        for (u8& palette : file)
            palette = dmgSgbPackedCell(data, cell++);
}

void showBorder() {
    dmgBorderShown = true;
    clearFrameBuffer();  // its lines are about to be of another length
    if (emulationActive)
        hostPictureSizeChanged();
}

// A colour game that was started on the Super Game Boy only to fetch its border.
void restartInColour() {
    dmgSgbMode = false;
    // A border that came in under a mask has not been drawn yet; lifting the mask does that before
    // the machine is reset.
    setMask(SgbMask::None);
    dmgResetMachine();
}

void noteBorderPiece(s32 piece) {
    dmgSgbTransferFlags |= piece;
    // 5, 6 and 7 pass. 3 is both halves of the tiles without a map, and 4 is the map alone.
    const bool drawable = dmgSgbTransferFlags > kBorderMap;  // the map, and some tiles
    const bool whole = dmgSgbTransferFlags == (kFirstTiles | kSecondTiles | kBorderMap);
    // This has to come before the redraw, which does nothing until `dmgBorderShown` is set.
    if (drawable && dmgBorderAutomatic && !dmgBorderShown)
        showBorder();
    redrawBorder();
    if (dmgColourMode && (piece == kBorderMap ? drawable : whole))
        restartInColour();
    if (drawable)
        dmgSgbTransferFlags = 0;
}

void transferBorderTiles() {
    const bool second = packet[1] & 1;
    // One transfer holds 128 tiles of 32 bytes, so the second half starts at tile 128.
    std::ranges::copy(captureScreen(), &dmgSgbBorderTiles[second ? sizeof(Transfer) : 0]);
    noteBorderPiece(second ? kSecondTiles : kFirstTiles);
}

void transferBorderMap() {
    const Transfer data = captureScreen();
    std::copy_n(data.begin(), dmgSgbBorderMap.size(), dmgSgbBorderMap.begin());
    // The colours follow the map's 2048 bytes. They fill entries 64 to 127, the four palettes of
    // 16 that the border's tiles choose from.
    std::memcpy(&dmgPalette[kBorderColours], &data[dmgSgbBorderMap.size()], kBorderColours * sizeof(u16));
    noteBorderPiece(kBorderMap);
}

}  // namespace

void dmgSgbExecute() {
    // The low three bits are the packet count. A command that has no case here does nothing.
    switch (Command(packet[0] >> 3)) {
    case Command::Palettes01: return setPalettePair(0, 1);
    case Command::Palettes23: return setPalettePair(2, 3);
    case Command::Palettes03: return setPalettePair(0, 3);
    case Command::Palettes12: return setPalettePair(1, 2);
    case Command::AttributeBlocks: return dmgSgbAttributeBlocks(packet);
    case Command::AttributeLines: return dmgSgbAttributeLines(packet);
    case Command::AttributeDivide: return dmgSgbAttributeDivide(packet);
    case Command::AttributeCharacters: return dmgSgbAttributeCharacters(packet);
    case Command::SetPalettes: return setPalettes();
    case Command::TransferPalettes:
        // 512 palettes of four 16-bit colours take up the whole transfer of 4096 bytes.
        dmgSgbSystemPalettes = loadLe<decltype(dmgSgbSystemPalettes)>(captureScreen().data());
        return;
    case Command::Multiplayer: return setMultiplayer();
    case Command::TransferBorderTiles: return transferBorderTiles();
    case Command::TransferBorderMap: return transferBorderMap();
    case Command::TransferAttributeFiles: return transferAttributeFiles();
    case Command::SetAttributeFile: return setAttributeFile(packet[1]);
    case Command::Mask: return setMask(SgbMask(packet[1] & 3));
    }
}

void dmgSgbReset() {
    dmgSgbResetReceiver();
    // Set directly, as `setMask` would also redraw the border.
    dmgSgbMask = SgbMask::None;
    dmgSgbTransferFlags = 0;
    dmgSgbSystemPalettes = {};
    dmgSgbAttributeMap = {};
    dmgSgbAttributeFiles = {};
    dmgSgbClearBorder();
    dmgPalette = repeatedGreys<dmgPalette.size()>();
}
