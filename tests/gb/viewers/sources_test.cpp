/*
 * Feeds the viewers from hand-made video memory and checks the pixels and numbered texts they
 * return. A test writes tiles, map entries, sprites and palettes directly, builds a source, sets
 * its choices, draws, and then reads the picture or asks for the entry at a position. Shades and
 * signed tile numbers are tried on a plain machine, banks, flips and palettes in colour mode, and
 * the header texts on images with edited bytes.
 */
#include "gb/game_boy.h"
#include "gb/memory.h"
#include "gb/video/palette.h"
#include "gb/viewers/rom_info.h"
#include "gb/viewers/sources.h"

namespace {

class GbViewers : public GameBoy {
protected:
    GbViewers() { start({}); }

    // Turns the picture's colour back into the console's form, so that it can be compared with the
    // value put in dmgPalette.
    static u16 colorAt(const RgbPicture& picture, int x, int y) { return consoleColorOf(picture.pixel(x, y)); }

    static std::string textOf(const ViewerTexts& texts, int number) {
        for (const ViewerText& text : texts)
            if (text.number == number)
                return text.text;
        // A missing text then fails a comparison with a readable value.
        return "(none)";
    }

    // A tile whose every pixel has the colour number.
    static void fillTile(u16 address, int number) {
        // Each row has a low and a high bit plane: number 2 gives 0x00 and 0xFF.
        for (int row = 0; row < 8; ++row) {
            dmgMemory[address + 2 * row] = number & 1 ? 0xFF : 0;
            dmgMemory[address + 2 * row + 1] = number & 2 ? 0xFF : 0;
        }
    }
};

// Derives from GameBoy directly, so the helpers of GbViewers are not at hand and its test converts
// colours itself.
class GbColourViewers : public GameBoy {
protected:
    GbColourViewers() { start({.colour = true}); }
};

TEST_F(GbViewers, TheSignedTileNumbersCountFromTheirOwnBase) {
    // Signed numbers count from 0x9000: 0x80 is -128, at 0x8800, and 0x7F is 127, at 0x97F0. The
    // viewer numbers the tiles from 0x8800 on, so these show as 0 and 255.
    dmgMemory[0x9800] = 0x80;
    dmgMemory[0x9801] = 0x7F;
    fillTile(0x8800, 3);
    fillTile(0x97F0, 1);
    dmgPalette[1] = 0x1234;
    dmgPalette[3] = 0x0077;
    const auto source = gbMapSource();
    source->choices = {1, 0};
    source->draw();
    EXPECT_EQ(colorAt(source->picture, 0, 0), 0x0077);
    EXPECT_EQ(colorAt(source->picture, 8, 7), 0x1234);
    EXPECT_EQ(textOf(source->entryAt(0, 0), 1046), "0");
    // Pixel 15 lies in the second cell, hence map address 0x9801.
    EXPECT_EQ(textOf(source->entryAt(15, 0), 1046), "255");
    EXPECT_EQ(textOf(source->entryAt(15, 0), 1042), "0x00009801");
    EXPECT_EQ(textOf(source->entryAt(15, 0), 1048), "---");
}

// Outside colour mode an object's shade table picks from the first four colours.
TEST_F(GbViewers, ATallSpriteStartsAtAnEvenTileInItsShades) {
    dmgRegLcdc |= 1 << 2;
    // A tall sprite drops the lowest bit of its tile number, so 5 starts at tile 4, which is at
    // 0x8040.
    dmgMemory[0xFE00 + 4 * 3 + 2] = 5;
    dmgMemory[0xFE00 + 4 * 3 + 3] = 1 << 4 | 1 << 5;  // second shade table, flipped across
    fillTile(0x8040, 1);
    // Colour number 1 picks shade 2 from this table, and so dmgPalette[2].
    dmgObj1Shades = {0, 2, 3, 1};
    dmgPalette[2] = 0x4321;
    const auto source = gbSpriteSource();
    ASSERT_TRUE(source->draw(3));
    EXPECT_EQ(source->picture.height, 16);
    EXPECT_EQ(textOf(source->texts, 1155), "4");
    EXPECT_EQ(textOf(source->texts, 1244), "1");
    EXPECT_EQ(textOf(source->texts, 1161), "H ");
    EXPECT_EQ(colorAt(source->picture, 0, 0), 0x4321);
}

TEST_F(GbViewers, TheTileViewerUsesTheBackgroundShadesOutsideColourMode) {
    fillTile(0x8800, 2);
    // Number 2 alone leads to shade 0; a wrong index would give shade 3 and another colour.
    dmgBgShades = {3, 3, 0, 3};
    dmgPalette[0] = 0x2468;
    const auto source = gbTileSource();
    source->choices = {0, 1};
    source->palette = 5;  // no effect here
    source->draw();
    EXPECT_EQ(colorAt(source->picture, 7, 7), 0x2468);
    EXPECT_EQ(source->tileAt(0, 0), (ViewerTexts{{1230, "0"}, {1042, "8800"}}));
    // The last of 16 by 16 tiles: 0x8800 + 255 * 16 = 0x97F0.
    EXPECT_EQ(source->tileAt(127, 127), (ViewerTexts{{1230, "255"}, {1042, "97f0"}}));
}

// In colour mode a map entry's attributes choose the bank, the palette and the flips; a sprite's its bank and palette.
TEST_F(GbColourViewers, AttributesChooseBankPaletteAndFlips) {
    ASSERT_TRUE(dmgColourMode);
    u8* const first = &dmgVram[0];
    u8* const second = &dmgVram[0x2000];
    first[0x1800] = 2;                 // the first map entry: tile 2
    second[0x1800] = 0x08 | 0x20 | 3;  // from bank 1, flipped across, palette 3
    second[2 * 16] = 0x80;             // bank 1, tile 2, row 0: only the leftmost pixel has colour 1
    dmgPalette[3 * 4] = 0x0101;
    dmgPalette[3 * 4 + 1] = 0x7001;
    const auto map = gbMapSource();
    map->draw();
    EXPECT_EQ(consoleColorOf(map->picture.pixel(7, 0)), 0x7001);  // flipped to the right
    EXPECT_EQ(consoleColorOf(map->picture.pixel(0, 0)), 0x0101);
    const ViewerTexts entry = map->entryAt(0, 0);
    // The texts are taken by position here, so their order counts as well.
    EXPECT_EQ(entry[3], (ViewerText{1048, "3"}));
    EXPECT_EQ(entry[2], (ViewerText{1047, "H-"}));

    dmgMemory[0xFE02] = 2;
    dmgMemory[0xFE03] = 0x08 | 5;  // bank 1, palette 5
    // Sprite palettes start at entry 32. This sprite uses the same tile as the map entry but is
    // not flipped, so its coloured pixel stays at the left.
    dmgPalette[32 + 5 * 4 + 1] = 0x03E0;
    const auto sprites = gbSpriteSource();
    ASSERT_TRUE(sprites->draw(0));
    EXPECT_EQ(consoleColorOf(sprites->picture.pixel(0, 0)), 0x03E0);
}

TEST_F(GbViewers, WithoutTheCartridgeNothingIsReadOrDrawn) {
    // From here on the sources must notice that the memory is gone before they touch it.
    dmgReleaseMemory();
    EXPECT_FALSE(gbMapSource()->present());
    EXPECT_TRUE(gbMapSource()->entryAt(0, 0).empty());
    EXPECT_FALSE(gbSpriteSource()->present());
    EXPECT_FALSE(gbPaletteSource()->present());
    EXPECT_TRUE(gbRomInfo().empty());
}

TEST_F(GbViewers, TheHeaderNamesItsMakerByTheOldOrTheNewCode) {
    struct Case {
        u8 oldMaker;
        const char* code;
        const char* name;
    };
    // An old code of 0x33 refers to the two characters at 0x144. They are set in all three cases,
    // so the other two show that the new code is then ignored.
    const Case cases[] = {{0x33, "08", "Capcom"}, {0x01, "01", "Nintendo"}, {0x00, "00", "Unknown"}};
    for (const Case& row : cases) {
        Cartridge cartridge{.type = 0x00};
        Bytes image = cartridge.image();
        image[0x144] = '0';
        image[0x145] = '8';
        image[0x14B] = row.oldMaker;
        ASSERT_TRUE(open(image));
        const ViewerTexts info = gbRomInfo();
        EXPECT_EQ(textOf(info, 1081), row.code);
        EXPECT_EQ(textOf(info, 1093), row.name);
        EXPECT_EQ(textOf(info, 1083), "00 (ROM)");
        EXPECT_EQ(textOf(info, 1088), "00 (None)");

        // The complement starts at 25 because the header check subtracts each of the 25 bytes from
        // 0x134 to 0x14C and one more for each.
        u32 sum = 0, complement = 25;
        for (size_t offset = 0; offset < dmgRomSize; ++offset)
            sum += offset == 0x14E || offset == 0x14F ? 0 : dmgRom[offset];
        for (size_t offset = 0x134; offset <= 0x14C; ++offset)
            complement += dmgRom[offset];
        // The computed value comes first and the one stored in the header stands in brackets; they
        // may differ, as the image was edited after it was built.
        EXPECT_EQ(textOf(info, 1091), formatText("%04x (%04x)", sum & 0xFFFF, dmgRom[0x14E] << 8 | dmgRom[0x14F]));
        EXPECT_EQ(textOf(info, 1085), formatText("%02x (%02x)", u8(-complement), dmgRom[0x14D]));
    }
}

}  // namespace
