/*
 * Checks what the viewers for maps, objects, tiles, palettes and the cartridge header show,
 * against memory that each test fills by hand. A test writes registers, video memory, palette or
 * object attributes, sets the source's choices and calls draw; only then does it read the picture,
 * the texts or the entry under a click. Texts are looked up by number, and picture colours are
 * turned back into the console's 15-bit form, so the expected values can be compared with what was
 * written.
 */
#include "common/text.h"
#include "common/viewer_picture.h"
#include "gba/machine.h"
#include "gba/viewers/rom_info.h"
#include "gba/viewers/sources.h"

#include <gmock/gmock.h>

namespace {

using namespace std::literals;

class AdvanceViewers : public AdvanceTest {
protected:
    static u16 colorAt(const RgbPicture& picture, int x, int y) { return consoleColorOf(picture.pixel(x, y)); }

    // An absent text gives "(none)" rather than an empty string, because some tests expect a text
    // that is present but empty, such as the rotation of an object that has none.
    static std::string textOf(const ViewerTexts& texts, int number) {
        for (const ViewerText& text : texts)
            if (text.number == number)
                return text.text;
        return "(none)";
    }
};

TEST_F(AdvanceViewers, EachModeShowsTheLayersThatItHas) {
    struct Case {
        int mode, chosen, drawn;
        u32 enabled;  // frames in bits 0 and 1, backgrounds from bit 2
        int width, height;
    };
    // A background that the mode lacks is replaced by one that it has: in mode 1, choice 3 falls
    // back to 0 and 0b011100 enables backgrounds 0 to 2. Bitmap modes count as background 2, and
    // mode 3 enables no button at all, having one frame and one layer.
    const Case cases[] = {
        {0, 3, 3, 0b111100, 256, 256}, {1, 3, 0, 0b011100, 256, 256}, {1, 2, 2, 0b011100, 128, 128},
        {2, 0, 2, 0b110000, 128, 128}, {3, 1, 2, 0b000000, 240, 160}, {4, 0, 2, 0b000011, 240, 160},
        {5, 3, 2, 0b000011, 160, 128}, {7, 0, 2, 0b111111, 160, 128},
    };
    for (const Case& row : cases) {
        // A new source for each row keeps the choice that the last row corrected out of this one.
        const auto source = gbaMapSource();
        gbaDispcnt = row.mode;
        source->choices = {0, row.chosen};
        source->draw();
        EXPECT_EQ(source->choices[1], row.drawn) << row.mode;
        EXPECT_EQ(source->enabledButtons, row.enabled) << row.mode;
        EXPECT_EQ(source->picture.width, row.width) << row.mode;
        EXPECT_EQ(source->picture.height, row.height) << row.mode;
    }
}

// Each 2 KB screen block names palette bank k for its tiles, whose pixels are all colour 0.
TEST_F(AdvanceViewers, ALargeTextMapDrawsItsFourScreenBlocksInReadingOrder) {
    constexpr u32 kScreenBase = 8;
    // Size 3 is 512 x 512 pixels, and the map starts at 8 * 0x800 = 0x4000, clear of tile 0 at the
    // start of video memory.
    gbaBgControl[0] = 3 << 14 | kScreenBase << 8;
    for (u16 block = 0; block < 4; ++block) {
        for (u32 entry = 0; entry < 1024; ++entry)
            gbaVramRegion.write<u16>((kScreenBase + block) * 0x800 + 2 * entry, (block + 1) << 12);
        // This is colour 0 of bank block + 1, so the colour of a pixel tells which screen block it
        // came from. The viewer is expected to show that colour, not the backdrop, although the
        // console treats colour 0 as transparent.
        gbaPramRegion.write<u16>(2 * 16 * (block + 1), 0x1111 * (block + 1));
    }
    const auto source = gbaMapSource();
    source->draw();
    ASSERT_EQ(source->picture.width, 512);
    EXPECT_EQ(colorAt(source->picture, 0, 0), 0x1111);
    EXPECT_EQ(colorAt(source->picture, 511, 0), 0x2222);
    EXPECT_EQ(colorAt(source->picture, 0, 511), 0x3333);
    EXPECT_EQ(colorAt(source->picture, 300, 300), 0x4444);
    // Pixel 300 lies 44 pixels into the fourth block on both axes, and 44 / 8 gives column and row
    // 5.
    EXPECT_EQ(textOf(source->entryAt(300, 300), 1042), "0x0600594A");  // 0x4000 + 3 * 0x800 + (5 * 32 + 5) * 2
    EXPECT_EQ(textOf(source->texts, 1153), "0x06004000");
    EXPECT_EQ(textOf(source->texts, 1154), "0x06000000");
    EXPECT_EQ(textOf(source->texts, 1155), "512x512");
}

TEST_F(AdvanceViewers, AClickTellsTheMapEntryOrThatABitmapHasNone) {
    // Tile 37, flipped horizontally, in palette bank 5. The click at (3, 4) falls within the first
    // 8 x 8 tile and so on this entry.
    gbaVramRegion.write<u16>(0, 37 | 1 << 10 | 5 << 12);
    const auto source = gbaMapSource();
    source->draw();
    const ViewerTexts entry = source->entryAt(3, 4);
    EXPECT_EQ(textOf(entry, 1042), "0x06000000");
    EXPECT_EQ(textOf(entry, 1046), "37");
    EXPECT_EQ(textOf(entry, 1047), "H-");
    EXPECT_EQ(textOf(entry, 1048), "5");

    gbaDispcnt = 4;
    // The first choice is the frame. Frame 1 starts at 0xA000, and pixel (1, 2) is 2 * 240 + 1 =
    // 0x1E1 bytes further on.
    source->choices = {1, 0};
    source->draw();
    const ViewerTexts pixel = source->entryAt(1, 2);
    EXPECT_EQ(textOf(pixel, 1042), "0x0600A1E1");
    EXPECT_EQ(textOf(pixel, 1046), "---");
    EXPECT_EQ(textOf(pixel, 1047), "--");
    EXPECT_EQ(textOf(pixel, 1048), "---");
}

// A bitmap mode's frame 1 lies 0xA000 bytes into video memory, one 240 x 160 frame of bytes on; mode 3 has one frame.
// Modes 6 and 7 draw as mode 5 does, and a click there is taken for one on a text map.
TEST_F(AdvanceViewers, ABitmapPixelIsDrawnFromTheAddressThatAClickOnItReports) {
    struct Case {
        int mode;
        u32 address;  // of the pixel at (1, 2) in frame 1
        bool reported;
    };
    const Case cases[] = {
        {3, 0x06000000 + (2 * 240 + 1) * 2, true},  {4, 0x0600A000 + 2 * 240 + 1, true},
        {5, 0x0600A000 + (2 * 160 + 1) * 2, true},  {6, 0x0600A000 + (2 * 160 + 1) * 2, false},
        {7, 0x0600A000 + (2 * 160 + 1) * 2, false},
    };
    constexpr u16 kColor = 0x7C1F;
    gbaPramRegion.write<u16>(2 * 9, kColor);
    for (const Case& row : cases) {
        // Mode 4 stores a palette index in one byte, here 9, which was given kColor above. The
        // other modes hold the colour itself in two bytes.
        if (row.mode == 4)
            gbaVramRegion.write<u8>(row.address - 0x06000000, 9);
        else
            gbaVramRegion.write<u16>(row.address - 0x06000000, kColor);
        const auto source = gbaMapSource();
        gbaDispcnt = row.mode;
        source->choices = {1, 0};
        source->draw();
        EXPECT_EQ(colorAt(source->picture, 1, 2), kColor) << row.mode;
        if (row.reported) {
            EXPECT_EQ(textOf(source->entryAt(1, 2), 1042), formatText("0x%08X", row.address)) << row.mode;
        }
    }
}

TEST_F(AdvanceViewers, WithoutTheCartridgeNothingIsReadOrDrawn) {
    // This source is made and drawn while the memory still exists, so present and entryAt must
    // look again at each call instead of relying on the earlier drawing.
    const auto map = gbaMapSource();
    map->draw();
    gbaFreeMemory();
    EXPECT_FALSE(map->present());
    EXPECT_TRUE(map->entryAt(0, 0).empty());
    EXPECT_FALSE(gbaSpriteSource()->present());
    EXPECT_FALSE(gbaTileSource()->present());
    EXPECT_FALSE(gbaPaletteSource()->present());
    EXPECT_TRUE(gbaRomInfo().empty());
}

TEST_F(AdvanceViewers, AnObjectOfTheFourthShapeLeavesTheLastPicture) {
    const auto source = gbaSpriteSource();
    // The shape is in the top two bits of attribute 0, and 3 has no size. Objects are 8 bytes
    // apart, so offsets 0, 8 and 16 are objects 0, 1 and 2.
    gbaOamRegion.write<u16>(0, 3 << 14);
    EXPECT_FALSE(source->draw(0));
    EXPECT_EQ(source->picture, RgbPicture(8, 8));  // the first picture is a black square

    gbaOamRegion.write<u16>(8, 1 << 14);  // 16 x 8
    ASSERT_TRUE(source->draw(1));
    gbaOamRegion.write<u16>(16, 3 << 14);
    EXPECT_FALSE(source->draw(2));
    // The width of 16 is left from object 1, which shows that a refused object does not touch the
    // picture.
    EXPECT_EQ(source->picture.width, 16);
}

// Two-dimensional mapping puts an object's tile rows 32 units apart, and a 256-colour object starts at an even tile.
TEST_F(AdvanceViewers, AWideObjectReadsItsTilesByTheMapping) {
    constexpr u32 kTiles = 0x10000;
    gbaOamRegion.write<u16>(0, 1 << 14 | 1 << 13);  // wide, 256 colours
    gbaOamRegion.write<u16>(2, 3 << 14);            // 64 x 32
    // The odd number 5 is rounded down, so the picture starts at tile 4.
    gbaOamRegion.write<u16>(4, 5);
    gbaVramRegion[kTiles + 4 * 32] = 9;            // (0, 0): tile 4
    gbaVramRegion[kTiles + (4 + 32) * 32] = 7;     // (0, 8): a row further
    // A 256-colour tile takes 64 bytes, two units of 32, and x = 9 is the second pixel of the
    // second tile.
    gbaVramRegion[kTiles + (4 + 2) * 32 + 1] = 6;  // (9, 0): the next 256-colour tile
    // Object colours start at entry 256. Multiplying by 0x0421 puts the index into red, green and
    // blue alike, giving a different grey for each.
    for (const u16 index : {6, 7, 9})
        gbaPramRegion.write<u16>(2 * (256 + index), index * 0x0421);
    const auto source = gbaSpriteSource();
    ASSERT_TRUE(source->draw(0));
    EXPECT_EQ(source->picture.width, 64);
    EXPECT_EQ(source->picture.height, 32);
    EXPECT_EQ(colorAt(source->picture, 0, 0), 9 * 0x0421);
    EXPECT_EQ(colorAt(source->picture, 0, 8), 7 * 0x0421);
    EXPECT_EQ(colorAt(source->picture, 9, 0), 6 * 0x0421);
}

TEST_F(AdvanceViewers, AnObjectsFlagsFollowItsAttributeBits) {
    struct Case {
        u16 a0, a1;
        const char* flags;
        const char* rotation;
    };
    // The flags have fixed columns: R, H, V, M, D. Bits 12 and 13 of attribute 1 are flips only
    // without rotation; with it they belong to the matrix number that starts at bit 9, so 7 << 9
    // is matrix 7.
    const Case cases[] = {
        {0, 1 << 12 | 1 << 13, " HV  ", ""},     {1 << 12, 0, "   M ", ""}, {1 << 8, 7 << 9, "R    ", "7"},
        {1 << 8 | 1 << 9, 1 << 9, "R   D", "1"}, {1 << 9, 0, "     ", ""},  // hidden, which is no double size
    };
    const auto source = gbaSpriteSource();
    for (const Case& row : cases) {
        gbaOamRegion.write<u16>(0, row.a0);
        gbaOamRegion.write<u16>(2, row.a1);
        ASSERT_TRUE(source->draw(0));
        EXPECT_EQ(textOf(source->texts, 1161), row.flags) << row.a0;
        EXPECT_EQ(textOf(source->texts, 1160), row.rotation) << row.a0;
    }
}

TEST_F(AdvanceViewers, TilesAreDrawnAndNamedByBaseColorsAndPalette) {
    const auto source = gbaTileSource();
    source->choices = {0, 3};
    source->draw();
    EXPECT_EQ(source->picture.height, 128);  // up to the object tiles

    source->choices = {1, 0};
    source->draw();
    EXPECT_EQ(source->picture.height, 128);
    // Tiles are numbered in units of 32 bytes even with 256 colours, so the second tile, 0x40
    // bytes in, is number 2.
    EXPECT_EQ(source->tileAt(8, 0), (ViewerTexts{{1230, "2"}, {1042, "06000040"}}));

    // The low four bits are the left pixel, so the row begins with colours 1 and 2. In object
    // palette 3 these are entries 256 + 3 * 16 + 1 = 305 and 306.
    gbaVramRegion[0x10000] = 0x21;
    gbaPramRegion.write<u16>(2 * 305, 0x7C00);
    gbaPramRegion.write<u16>(2 * 306, 0x03E0);
    source->choices = {0, 4};
    source->palette = 3;
    source->draw();
    EXPECT_EQ(colorAt(source->picture, 0, 0), 0x7C00);
    EXPECT_EQ(colorAt(source->picture, 1, 0), 0x03E0);
}

TEST_F(AdvanceViewers, TheHeaderIsShownFieldByField) {
    u8* const header = gbaRomRegion;
    // The string view literal keeps the zeros that pad the title to 12 bytes, which puts the game
    // code at 0xAC and the maker code at 0xB0.
    std::ranges::copy("TITLE\0\0\0\0\0\0\0ABCD01"sv, header + 0xA0);
    header[0xB3] = 0;
    header[0xB4] = 0x80;
    u32 sum = 0x19;
    for (u32 offset = 0xA0; offset <= 0xBC; ++offset)
        sum += header[offset];
    // The check byte makes the sum of 0x19 and the bytes from 0xA0 to 0xBD zero modulo 256. It is
    // computed last because it covers all the fields set above.
    header[0xBD] = -sum;
    const ViewerTexts info = gbaRomInfo();
    EXPECT_EQ(textOf(info, 1079), "TITLE");
    EXPECT_EQ(textOf(info, 1080), "ABCD");
    EXPECT_EQ(textOf(info, 1086), "Nintendo");
    EXPECT_EQ(textOf(info, 1083), "80 (DACS)");
    EXPECT_EQ(textOf(info, 1085), formatText("%02x (%02x)", header[0xBD], header[0xBD]));

    std::ranges::copy("0H"sv, header + 0xB0);
    EXPECT_EQ(textOf(gbaRomInfo(), 1086), "Unknown");
}

}  // namespace
