/*
 * Compares the PCX decoder with ImageMagick on generated pictures, then tries a file built by hand
 * and several damaged ones. The convert program must be installed, as it both writes the samples
 * and supplies the expected RGB bytes.
 */
#include "platform/pcx.h"

#include "support/scratch_folder.h"
#include "support/tools.h"

#include <gmock/gmock.h>

namespace {

constexpr int kLargestSide = 100;

Bytes outputOf(const std::string& command) {
    const std::string output = runCommand(command).output;
    return {output.begin(), output.end()};
}

// An odd width, so that lines are padded.
Bytes pcxFile(const std::string& options) {
    // The fixed seed gives the same plasma on each run.
    return outputOf("convert -seed 1 -size 37x11 plasma: -depth 8 " + options + " pcx:-");
}

TEST(Pcx, ReadsWhatImageMagickReads) {
    const ScratchFolder folder;
    for (const char* options : {"-type TrueColor", "-type TrueColorAlpha", "-colors 200 -type Palette", "-monochrome",
                                "-type TrueColor -compress none"}) {
        const Bytes file = pcxFile(options);
        const auto picture = decodePcx(file, kLargestSide);
        ASSERT_TRUE(picture) << options;
        const Path path = folder.write("picture.pcx", file);
        EXPECT_EQ(picture->pixels, outputOf("convert " + shellQuoted(path) + " -depth 8 rgb:-")) << options;
    }
}

TEST(Pcx, AddsUpPlanesOfOneBitAndLetsARunCrossLines) {
    Bytes file(128);
    file[0] = 0x0A;
    file[2] = file[3] = 1;   // compressed, one bit
    file[8] = file[10] = 1;  // two by two
    file[65] = 2;            // planes
    file[66] = 1;            // of one byte
    std::ranges::copy(Bytes{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}, &file[16]);
    // 0x80 stands for itself, and 0xC3 repeats 0x40 three times, across the end of the first line.
    // Line one has planes 10 and 01, hence colours 1 and 2; line two has 01 and 01, hence 0 and 1
    // + 2 = 3.
    file.insert(file.end(), {0x80, 0xC3, 0x40});
    EXPECT_THAT(decodePcx(file, kLargestSide).value().pixels, testing::ElementsAre(1, 1, 1, 2, 2, 2, 0, 0, 0, 3, 3, 3));
}

TEST(Pcx, RefusesDamagedFiles) {
    const Bytes whole = pcxFile("-type TrueColor");
    EXPECT_FALSE(decodePcx(ByteView(whole).first(whole.size() / 2), kLargestSide));
    // The picture is 37 wide, one more than this limit.
    EXPECT_FALSE(decodePcx(whole, 36));

    // The signature, the bits of a plane, the left edge, the number of planes and their length.
    for (const auto& [place, value] : {std::pair{0, 0}, {3, 3}, {3, 0}, {4, 200}, {65, 0}, {65, 2}, {66, 36}}) {
        // A fresh copy each time, so that one byte alone causes the refusal. For example, 36 bytes
        // cannot hold a line of 37 eight-bit pixels.
        Bytes file = whole;
        file[place] = value;
        EXPECT_FALSE(decodePcx(file, kLargestSide)) << "byte " << place << " = " << value;
    }
}

}  // namespace
