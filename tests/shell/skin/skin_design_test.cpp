/*
 * Tests the reading of a skin: its ini file, its pictures and its region files. The tests write
 * real files into the fixture's folder and hand them to the loaders, which answer with a design or
 * the text of the first fault, or with an empty result for a picture or region they refuse. The
 * picture files come from the convert tool of ImageMagick, which has to be installed.
 */
#include "shell/skin/skin_design.h"

#include "common/byte_writer.h"
#include "shell/skin/skin_parts.h"
#include "support/shell_fixture.h"

namespace {

class SkinFiles : public ShellFixture {
protected:
    // Writes a region in the Windows layout: a header of eight 32-bit fields, then four edges for
    // each rectangle, in the order left, top, right, bottom. The count is passed apart from the
    // edges so that a test can make the two disagree.
    Path region(const Path& name, u32 count, std::initializer_list<s32> edges) {
        ByteWriter file;
        for (const u32 field : {32u, 1u, count, 0u, 0u, 0u, 0u, 0u})
            file.write<u32>(field);
        for (const s32 edge : edges)
            file.write<s32>(edge);
        return folder.write(name, file.data());
    }
};

TEST_F(SkinFiles, TheFirstFaultIsNamed) {
    runCommand("mkdir Art && convert -size 40x30 xc:red Art/Red.bmp");
    // A well-formed region that starts at x = 50, wholly outside the picture, which is 40 wide.
    region("beside.rgn", 1, {50, 0, 60, 10});
    const std::string here = folder.path().string() + '/';
    // The first row changes nothing and must give no fault. The width 2147483647 would overflow
    // when added to its left edge of 1, and a draw rectangle at x = 40 begins just past the
    // picture. A huge or negative button count must stop at button-1, the first one without a
    // section. A name such as %n%s has to appear in the message unchanged.
    const struct {
        const char *section, *key, *value;
        std::string fault;
    } cases[] = {
        {"skin", "buttons", "1", ""},
        {"skin", "image", "", "Missing skin bitmap"},
        {"skin", "image", "%n%s", "Error loading skin bitmap " + here + "%n%s"},
        {"skin", "draw", "", "Missing draw rectangle"},
        {"skin", "draw", "1,2,3", "Invalid draw rectangle"},
        {"skin", "draw", "1,2,3,4,5", "Invalid draw rectangle"},
        {"skin", "draw", "9,9,-3,4", "Invalid draw rectangle"},
        {"skin", "draw", "1,2,2147483647,4", "Invalid draw rectangle"},
        {"skin", "draw", "40,0,10,10", "Invalid draw rectangle"},
        {"skin", "region", "beside.rgn", "Error loading skin region " + here + "beside.rgn"},
        {"skin", "buttons", "2000000000", "Missing button bitmap for button-1"},
        {"skin", "buttons", "-1", "Missing button bitmap for button-1"},
        {"button-0", "normal", "skin.ini", "Error loading button bitmap " + here + "skin.ini"},
        {"button-0", "down", "", "Missing button down bitmap button-0"},
        {"button-0", "down", "x", "Error loading button down bitmap " + here + "x"},
        {"button-0", "over", "x", "Error loading button over bitmap " + here + "x"},
        {"button-0", "region", "x", "Error loading button region " + here + "x"},
        {"button-0", "id", "", "Missing button ID for button-0"},
        {"button-0", "rect", "", "Missing button rectangle for button-0"},
        {"button-0", "rect", "1,2,three,4", "Invalid button rectangle for button-0"},
    };
    for (const auto& change : cases) {
        // The names differ from the file on disk in case and in the slash, and must still find it.
        IniFile ini = IniFile::parse("[skin]\nimage=art\\red.BMP\ndraw=1, 2, 30, 20\nbuttons=1\n"
                                     "[button-0]\nnormal=Art/Red.bmp\ndown=Art/Red.bmp\nid=A\nrect=0,0,5,5");
        ini.setText(change.section, change.key, change.value);
        const auto result = readSkinDesign(folder.write("skin.ini", ini.contents()));
        // The pointer is null when a design was read, which counts as an empty fault below.
        const auto* fault = std::get_if<std::string>(&result);
        EXPECT_EQ(fault ? *fault : "", change.fault) << change.key << '=' << change.value;
    }
}

TEST_F(SkinFiles, PicturesAreKnownByTheirContents) {
    for (const char* format : {"bmp", "gif", "ico", "pcx", "png", "tga", "wbmp"}) {
        // The file has no extension, so the format can only be told from its bytes. The white
        // point is off the diagonal and off centre, so a picture turned or flipped would fail.
        runCommand(formatText(
            "convert -size 16x16 xc:black -fill white -draw 'point 3,1' -type TrueColor -orient top-left %s:picture",
            format));
        const QImage picture = loadSkinPicture("picture").value_or(QImage());
        EXPECT_EQ(picture.size(), QSize(16, 16)) << format;
        EXPECT_EQ(picture.pixel(3, 1), 0xFFFFFFFF) << format;
        EXPECT_EQ(picture.pixel(1, 3), 0xFF000000) << format;
    }
}

TEST_F(SkinFiles, ARegionIsItsRectanglesOrIsRefused) {
    // The rectangles may be out of order and overlap, and the empty one at 2,2 adds nothing.
    EXPECT_EQ(loadSkinRegion(region("r", 3, {5, 5, 9, 9, 0, 0, 6, 6, 2, 2, 2, 2})),
              QRegion(0, 0, 6, 6) | QRegion(5, 5, 4, 4));

    EXPECT_FALSE(loadSkinRegion(region("none", 0, {})));
    // At 16 bytes each, 0x10000001 rectangles need 0x100000010 bytes. Cut to 32 bits that is 16,
    // just what the file holds, so the size must be worked out without wrapping.
    EXPECT_FALSE(loadSkinRegion(region("short", 0x10000001, {0, 0, 5, 5})));
    EXPECT_FALSE(loadSkinRegion(region("inside out", 2, {0, 0, 5, 5, 9, 9, 1, 1})));
    // The width from INT_MIN to INT_MAX does not fit an int.
    EXPECT_FALSE(loadSkinRegion(region("vast", 1, {INT_MIN, 0, INT_MAX, 5})));
    EXPECT_FALSE(loadSkinRegion(folder.write("noise", randomBytes(100, 1))));
}

}  // namespace
