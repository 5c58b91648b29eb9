/*
 * Sends Super Game Boy commands as pulses on the joypad port and checks palettes, the attribute
 * map, the border, the mask and the pads. pulse() makes one bit, sendPacket() 16 bytes, send() a
 * whole command, and transfer() a command that takes its data from the tiles on screen. Results
 * are read from global state or from the frame buffer after a few frames.
 */
#include "common/little_endian.h"
#include "gb/game_boy.h"
#include "gb/sgb/border.h"
#include "gb/sgb/sgb.h"
#include "gb/video/palette.h"
#include "gb/video/picture.h"

namespace {

using namespace dmg;

class GbSgb : public GameBoy {
protected:
    GbSgb() { start({.sgb = true}); }

    // Both lines return to high after each pulse, which separates one bit from the next.
    static void pulse(u8 lines) { write({{io::P1, lines}, {io::P1, 0x30}}); }

    // Both lines low open a packet. Then follow 128 bits, the lowest of each byte first, with 0x10
    // for a one and 0x20 for a zero, and a closing zero.
    static void sendPacket(ByteView packet) {
        pulse(0x00);
        for (int bit = 0; bit < 128; ++bit)
            pulse(packet[bit / 8] >> bit % 8 & 1 ? 0x10 : 0x20);
        pulse(0x20);
    }

    static void send(u8 command, Bytes bytes = {}) {
        // Leaves room for the command byte: 15 bytes still fit in one packet, 16 need two. It must
        // be worked out before that byte is inserted.
        const size_t packets = bytes.size() / 16 + 1;
        bytes.insert(bytes.begin(), command << 3 | packets);
        bytes.resize(16 * packets);
        for (size_t i = 0; i < packets; ++i)
            sendPacket(ByteView(bytes).subspan(16 * i));
    }

    // Shows 4 KB as tiles in order, as a game does, and sends the command that takes them.
    static void transfer(u8 command, ByteView data, Bytes bytes = {}) {
        // `data` may be at most 4 KB. The map's visible rows are 20 tiles wide but 32 apart in
        // memory.
        std::ranges::copy(data, &dmgMemory[kVram]);
        for (int tile = 0; tile < 256; ++tile)
            dmgMemory[0x9800 + tile / 20 * 32 + tile % 20] = tile;
        send(command, bytes);
    }

    // The palettes of the screen's top left cells, a row between blanks.
    static std::string corner() {
        std::string text;
        for (int cell = 0; cell < 4 * 5; ++cell)
            text += std::string(cell && cell % 5 == 0, ' ') + char('0' + dmgSgbAttributeMap[cell / 5 * 20 + cell % 5]);
        return text;
    }
};

TEST_F(GbSgb, PalettesColourTheirCells) {
    std::fill_n(&dmgMemory[kVram], 16, 0xFF);  // the map's tile 0 is dark
    // The first colour, 0x11, is shared. 1 to 3 go to palette 2 and 4 to 6 to palette 3.
    send(0x01, {0x11, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0});
    // Divides the screen at column 1: palette 2 to its left, 3 on it and 1 to its right. Dark
    // pixels therefore show 3 at x = 7, 6 at x = 8, and black further on.
    send(0x06, {0b00'11'10'01, 1});
    runFrames(2);
    EXPECT_EQ(std::vector({pixelAt(7, 0), pixelAt(8, 0), pixelAt(16, 143)}), std::vector<u16>({3, 6, kBlack}));
    dmgWriteByte(io::BGP, 0);
    runFrames(2);
    EXPECT_EQ(pixelAt(8, 0), 0x11);
}

TEST_F(GbSgb, AttributeCommandsPaintTheMap) {
    // Fifteen lines, of which the last falls into the second packet: row 1 in palette 2, painted
    // over column 4 in palette 1.
    Bytes twoPackets(16, 0b0'01'00100);
    twoPackets.front() = 15;
    twoPackets.back() = 0b1'10'00001;
    // A block without a colour for its edge gives the edge the inner one. In the runs of single
    // cells, a count of 1 still paints the four cells of its byte. Starting at column 18, they go
    // on at the next row; downwards from row 17, at the top of the next column. A count beyond the
    // data must do no harm.
    const struct {
        u8 command;
        Bytes bytes;
        const char* corner;
    } cases[] = {
        {0x04, {1, 7, 0b11'10'01, 1, 0, 3, 2}, "32223 32123 32223 33333"},
        {0x04, {1, 1, 0b11'10'01, 1, 0, 3, 2}, "01110 01110 01110 00000"},
        {0x05, twoPackets, "00001 22222 00001 00001"},
        {0x06, {0b1'11'10'01, 2}, "22222 22222 33333 11111"},
        {0x07, {18, 0, 1, 0, 0, 0b00'00'11'10, 0xFF}, "00000 32000 00000 00000"},
        {0x07, {1, 17, 1, 0, 1, 0b00'01'10'11}, "00100 00200 00300 00000"},
        {0x07, {0, 0, 0xFF, 0xFF, 0, 0xC0}, "30000 00000 00000 00000"},
    };
    for (const auto& each : cases) {
        // Clears the map, so no case sees the paint of the one before.
        dmgResetMachine();
        send(each.command, each.bytes);
        EXPECT_EQ(corner(), each.corner);
    }
}

TEST_F(GbSgb, TransferredPalettesAndFilesAreCalledUpBehindAMask) {
    const Bytes data = randomBytes(0x1000, 1);
    send(0x17, {2});
    transfer(0x0B, data);
    transfer(0x15, data);
    runFrames(2);
    EXPECT_EQ(headlessHost.framesDrawn, 0);

    // Palette 1 asks for entry 0x3FF, which wraps to 511; at 8 bytes each, its last colour lies at
    // 511 * 8 + 6 = 0xFFE. The final byte calls up file 44 and lifts the mask. A file has 90
    // bytes, four cells to each.
    send(0x0A, {0, 0, 0xFF, 0x03, 0, 0, 0, 0, 0xC0 | 44});
    EXPECT_EQ(dmgPalette[7], loadLe<u16>(&data[0xFFE]));
    EXPECT_EQ(dmgSgbAttributeMap[359], data[45 * 90 - 1] & 3);
    runFrames(2);
    EXPECT_EQ(headlessHost.framesDrawn, 2);
}

TEST_F(GbSgb, ABorderAppearsAroundTheScreen) {
    dmgBorderAutomatic = 1;
    const Bytes tiles = randomBytes(0x2000, 2), map = randomBytes(0x1000, 3);
    transfer(0x13, ByteView(tiles).first(0x1000), {0});
    transfer(0x13, ByteView(tiles).last(0x1000), {1});
    // Tiles alone are not enough; the border appears once its map has arrived.
    EXPECT_FALSE(dmgBorderShown);
    transfer(0x14, map);
    ASSERT_TRUE(dmgBorderShown);
    dmgWriteByte(io::BGP, 0);
    ASSERT_TRUE(loadState(saveState()));
    runFrames(2);

    for (int y = 0; y < 224; ++y) {
        for (int x = 0; x < 256; ++x) {
            const u16 entry = loadLe<u16>(&map[2 * (y / 8 * 32 + x / 8)]);
            // Bit 15 of an entry flips the tile vertically, bit 14 horizontally.
            const int row = entry & 0x8000 ? 7 - y % 8 : y % 8, bit = entry & 0x4000 ? x % 8 : 7 - x % 8;
            int number = 0;
            for (int plane = 0; plane < 4; ++plane)
                number |= (tiles[32 * u8(entry) + plane / 2 * 16 + 2 * row + plane % 2] >> bit & 1) << plane;
            // The colours follow the map at 0x800, 32 bytes to a palette. Number 0 is transparent
            // and expected as black.
            const u16 colour = loadLe<u16>(&map[0x800 + 32 * (entry >> 10 & 3) + 2 * number]) & kWhite;
            const bool screen = x >= 48 && x < 208 && y >= 40 && y < 184;
            ASSERT_EQ(pixelAt(x, y), screen ? kWhite : number ? colour : kBlack) << x << ", " << y;
        }
    }
}

TEST_F(GbSgb, FourPadsTakeTurns) {
    headlessHost.pads = {joypad::A, joypad::B, joypad::Select, joypad::Start};
    send(0x11, {3});
    runFrames(1);
    for (const int pad : {1, 2, 3, 0, 1}) {
        EXPECT_EQ(dmgReadByte(io::P1), 0xFF - pad);
        write({{io::P1, 0x20}, {io::P1, 0x10}});
        EXPECT_EQ(~dmgReadByte(io::P1) & 0x0F, 1 << pad);
        // Raising both lines after a read passes the turn to the next pad, and pad 3 is followed
        // by pad 0.
        dmgWriteByte(io::P1, 0x30);
    }
}

TEST_F(GbSgb, BrokenPacketsAreDropped) {
    // Sends command 0x17 with a 1 by hand, so that something can happen after bit 60. The last
    // round of the loop is the closing zero.
    const auto maskAfter = [](void (*interruption)()) {
        pulse(0x00);
        for (int bit = 0; bit <= 128; ++bit) {
            pulse(bit < 16 && 0x01B9 >> bit & 1 ? 0x10 : 0x20);
            if (bit == 60)
                interruption();
        }
        return dmgSgbMask;
    };
    EXPECT_EQ(maskAfter([] { dmgReadByte(io::P1); }), SgbMask::None);
    EXPECT_EQ(maskAfter([] { runFrames(4); }), SgbMask::None);

    for (int i = 0; i < 14; ++i)  // a count of 0
        sendPacket(Bytes(16, 0x17 << 3));
    // Three idle frames within a packet are tolerated where four are not, and the packets with a
    // count of 0 must not swallow this one.
    EXPECT_EQ(maskAfter([] { runFrames(3); }), SgbMask::Freeze);
}

}  // namespace
