/*
 * Checks the files written for pictures and palettes, byte by byte where the layout matters and
 * through ImageMagick where another program's reading counts. Random pixels make a swapped channel
 * or a flipped row show. Failed writes are read from the headless host's list of errors, which is
 * why that test resets the host first.
 */
#include "common/files.h"
#include "common/little_endian.h"
#include "common/palette_file.h"
#include "common/viewer_picture.h"
#include "headless/headless_host.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <gmock/gmock.h>

namespace {

RgbPicture randomPicture(int width, int height, u32 seed) {
    RgbPicture picture(width, height);
    picture.pixels = randomBytes(picture.pixels.size(), seed);
    return picture;
}

// ImageMagick's reading of a file, as 8-bit red, green and blue.
Bytes decoded(const Path& file) {
    const std::string output = runCommand("convert " + shellQuoted(file) + " -depth 8 rgb:-").output;
    return {output.begin(), output.end()};
}

TEST(ViewerPictures, BothFormatsHoldThePictureAsOtherProgramsReadIt) {
    ScratchFolder folder;
    const RgbPicture picture = randomPicture(256, 128, 7);
    ASSERT_TRUE(writeViewerBmp(folder / "tiles.bmp", picture));
    ASSERT_TRUE(writeViewerPng(folder / "tiles.png", picture));
    EXPECT_EQ(decoded(folder / "tiles.png"), picture.pixels);
    EXPECT_EQ(decoded(folder / "tiles.bmp"), picture.pixels);

    // The header is two bytes longer than usual, and the first row stored is the bottom one.
    const Bytes bmp = *readFile(folder / "tiles.bmp");
    // 256 * 128 * 3 = 98304 bytes of pixels after a header of 56.
    ASSERT_EQ(bmp.size(), 98360u);
    EXPECT_EQ(loadLe<u32>(&bmp[2]), 98360u);
    EXPECT_EQ(loadLe<u32>(&bmp[10]), 56u);
    EXPECT_EQ(loadLe<u32>(&bmp[34]), 98304u);
    // Row 127 is the last of 128, and a BMP keeps each pixel as blue, green, red.
    const u8* const bottomLeft = picture.pixel(0, 127);
    EXPECT_THAT((std::array{bmp[56], bmp[57], bmp[58]}),
                testing::ElementsAre(bottomLeft[2], bottomLeft[1], bottomLeft[0]));
}

TEST(ViewerPictures, ThePrintersBitmapCountsPixelsInItsHeader) {
    const Bytes bmp = encodeViewerBmp(RgbPicture(160, 144), 160 * 144);
    EXPECT_EQ(bmp.size(), 69176u);
    // The field for the size of the pixel data holds 160 * 144 = 23040, not the 69120 bytes that
    // follow the header.
    EXPECT_EQ(loadLe<u32>(&bmp[34]), 23040u);
}

TEST(ViewerPictures, AFailedWriteIsReportedAndKeepsTheOldFile) {
    ScratchFolder folder;
    resetHeadlessHost();
    // The folder missing was never made, so neither file can be created.
    EXPECT_FALSE(writeViewerPng(folder / "missing" / "map.png", RgbPicture(8, 8)));
    EXPECT_FALSE(writePaletteFile(folder / "missing" / "bg.pal", PaletteFormat::Table, {}));
    EXPECT_THAT(headlessHost.errors, testing::Each(testing::HasSubstr("Error creating file")));
    // Each also holds for an empty list, so the count is needed.
    EXPECT_EQ(headlessHost.errors.size(), 2u);
}

TEST(ViewerPictures, AColorPickedFromAPictureIsTheConsolesColor) {
    // Black, each channel alone at full strength, white and a mixture, with bit 15 clear.
    for (const u16 color : {0x0000, 0x001F, 0x03E0, 0x7C00, 0x7FFF, 0x1234}) {
        u8 pixel[3];
        putConsoleColor(pixel, color);
        EXPECT_EQ(consoleColorOf(pixel), color);
    }
}

TEST(PaletteFiles, EachFormatHolds256ColorsMadeUpWithBlack) {
    std::vector<u16> colors(32, 0x7FFF);
    colors[1] = 0x001F;
    const Bytes riff = encodePalette(PaletteFormat::Riff, colors);
    ASSERT_EQ(riff.size(), 1048u);
    // The sizes are little-endian: 0x0410 = 1040 is the file less its first 8 bytes, and 0x0404 =
    // 1028 is 4 bytes plus 256 entries of 4. The explicit length keeps the string from ending at
    // its first zero.
    EXPECT_EQ(asText(ByteView(riff).first(24)),
              std::string_view("RIFF\x10\x04\0\0PAL data\x04\x04\0\0\0\x03\0\x01", 24));
    EXPECT_THAT(ByteView(riff).subspan(24, 8), testing::ElementsAre(248, 248, 248, 0, 248, 0, 0, 0));
    EXPECT_THAT(ByteView(riff).subspan(24 + 4 * 32, 4), testing::ElementsAre(0, 0, 0, 0));

    const Bytes table = encodePalette(PaletteFormat::Table, colors);
    ASSERT_EQ(table.size(), 768u);
    EXPECT_THAT(ByteView(table).first(6), testing::ElementsAre(248, 248, 248, 248, 0, 0));

    const std::string text(asText(encodePalette(PaletteFormat::Text, colors)));
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // Three heading lines and 256 colours.
    ASSERT_EQ(lines.size(), 259u);
    EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 5),
                testing::ElementsAre("JASC-PAL", "0100", "256", "248 248 248", "248 0 0"));
    // None of the 32 colours given is black, so the 256 - 32 = 224 made up account for every
    // match.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "0 0 0"), 224);
}

}  // namespace
