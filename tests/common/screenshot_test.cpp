/*
 * Compares painted and saved pixels with values worked out for each output format. The screenshot
 * test stores a picture in the frame buffer, writes it as PNG and BMP and has ImageMagick decode
 * both; the overlay test paints text onto a white line of four pixels.
 */
#include "common/screenshot.h"

#include "common/frame_buffer.h"
#include "common/overlay_text.h"
#include "common/text.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(Screenshot, ImageMagickReadsTheConsolesColoursInEveryFormat) {
    const auto [width, height] = kBorderedPicture;
    std::vector<u16> colors(width * height);
    Bytes expected;
    for (size_t i = 0; i < colors.size(); ++i) {
        // The factor is odd, so modulo 0x10000 no colour comes twice within 65536 pixels.
        colors[i] = i * 40503;
        // The divisors pick red, green and blue, five bits each: 0x1234 gives 20, 17 and 4, times
        // 8 the bytes 160, 136 and 32.
        for (const int weight : {1, 32, 1024})
            expected.push_back(colors[i] / weight % 32 * 8);
    }

    const ScratchFolder folder;
    for (const OutputFormat& format : {kFormat565, kFormat555, kFormat32, OutputFormat{32, 3, 11, 19},
                                       OutputFormat{24, 19, 11, 3}, OutputFormat{24, 3, 11, 19}}) {
        SCOPED_TRACE(testing::Message() << format.depth << " bits, red at " << format.redShift);
        setOutputFormat(format);
        for (int y = 0; y < height; ++y)
            storeFramePixels(frameLine(width, y), std::span(colors).subspan(y * width, width));

        ASSERT_TRUE(writePngScreenshot(folder / "shot.png", width, height));
        ASSERT_TRUE(writeBmpScreenshot(folder / "shot.bmp", width, height));
        // A file header of 14 bytes and an info header of 40.
        EXPECT_EQ(folder.read("shot.bmp").size(), 54 + expected.size());
        for (const char* name : {"shot.png", "shot.bmp"})
            EXPECT_TRUE(runCommand("convert " + shellQuoted(folder / name) + " -depth 8 rgb:-").output ==
                        asText(expected))
                << name;
    }
}

TEST(OverlayText, PaintsRedOrHalfRedAndIsClipped) {
    // Transparent means half of white plus half of red: in 565, 0x7BEF + 0x7800 = 0xF3EF.
    const struct {
        OutputFormat format;
        bool transparent;
        u32 overWhite;
    } cases[] = {
        {kFormat32, false, 0xF80000}, {kFormat32, true, 0xF77F7F},       {kFormat565, false, 0xF800},
        {kFormat565, true, 0xF3EF},   {{24, 19, 11, 3}, true, 0xFB7F7F},
    };
    for (const auto& expected : cases) {
        const int pixelBytes = expected.format.depth / 8;
        Bytes line(4 * pixelBytes, 0xFF);
        // A space, then a full block that covers the last two pixels and hangs over three edges.
        overlayText({line.data(), 4 * pixelBytes, 4, 1, expected.format}, -6, -3, " \xDB", expected.transparent);

        Bytes wanted(4 * pixelBytes, 0xFF);
        // Glyphs are eight pixels wide: from -6 the space reaches to 1, and the block covers 2 to
        // 9.
        for (const int x : {2, 3})
            std::memcpy(&wanted[x * pixelBytes], &expected.overWhite, pixelBytes);
        EXPECT_EQ(line, wanted) << std::hex << expected.overWhite;
    }
}

}  // namespace
