/*
 * Loads one game image as a plain file and out of gzip, zip and 7z archives packed by the
 * command-line tools. The fixture writes the image and a text file into a scratch folder, pack()
 * runs a command there, and loadImageFile must then give back the same bytes or refuse with a
 * message. Messages collect in headlessHost.errors, so SetUp resets the host before each test.
 */
#include "common/image_file.h"

#include "headless/headless_host.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::StartsWith;

struct Packing {
    const char* file;
    const char* command;
};

// The text file comes first in the zip and the 7z, so the loader has to pass over a member that is
// no image. gzip needs -k, or it would remove game.gba, which the later commands pack.
constexpr Packing kPackings[] = {
    {"game.gba.gz", "gzip -k game.gba"},
    {"game.zip", "zip -q game.zip readme.txt game.gba"},
    {"game.7z", "7z a game.7z readme.txt game.gba"},
};

class ImageFile : public testing::Test {
protected:
    void SetUp() override {
        resetHeadlessHost();
        folder.write("game.gba", image);
        folder.write("readme.txt", "Press Start.");
    }

    void pack(const std::string& command) {
        ASSERT_EQ(runCommand("cd " + shellQuoted(folder.path()) + " && " + command).status, 0);
    }

    ScratchFolder folder;
    // Random bytes hardly shrink, so the middle of an archive lies inside the packed image, where
    // the corruption test changes a byte or cuts.
    Bytes image = randomBytes(300'000, 1);
};

TEST_F(ImageFile, NamesDecideTheMachine) {
    // The last extension decides, in capitals or small letters. ab.gb counts, but a.gb, with one
    // letter before the dot, does not.
    const struct {
        const char* name;
        bool gba, multiboot, gb;
    } cases[] = {
        {"GAME.GBA", true, false, false},     {"boot.mb", true, true, false},   {"game.elf", true, false, false},
        {"game.gBc", false, false, true},     {"ab.gb", false, false, true},    {"a.gb", false, false, false},
        {"game.gba.gz", false, false, false}, {"gamegba", false, false, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(hasGbaImageExtension(expected.name), expected.gba);
        // Set by the call above, so the order counts; game.elf after boot.mb shows that it is
        // cleared again.
        EXPECT_EQ(gbaMultiboot, expected.multiboot);
        EXPECT_EQ(hasGbImageExtension(expected.name), expected.gb);
    }
}

TEST_F(ImageFile, EveryPackingGivesTheSameBytes) {
    // The command true does nothing, which leaves the plain game.gba as the fourth case.
    for (const Packing& packing : {kPackings[0], kPackings[1], kPackings[2], Packing{"game.gba", "true"}}) {
        SCOPED_TRACE(packing.file);
        pack(packing.command);
        EXPECT_EQ(detectImageType(folder / packing.file), ImageType::Gba);

        const auto whole = loadImageFile(hasImageExtension, folder / packing.file);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->name, "game.gba");
        EXPECT_TRUE(whole->bytes == image && !whole->truncated);

        const auto start = loadImageFile(hasImageExtension, folder / packing.file, 1000);
        ASSERT_TRUE(start);
        EXPECT_TRUE(start->bytes == Bytes(image.begin(), image.begin() + 1000) && start->truncated);
    }
    EXPECT_THAT(headlessHost.errors, testing::IsEmpty());
}

TEST_F(ImageFile, ACutOrCorruptArchiveIsRefusedWithOneMessage) {
    for (const Packing& packing : kPackings) {
        pack(packing.command);
        const Bytes good = folder.read(packing.file);
        Bytes corrupt = good;
        corrupt[good.size() / 2] ^= 0x55;
        for (const Bytes& bad : {corrupt, Bytes(good.begin(), good.begin() + good.size() / 2)}) {
            SCOPED_TRACE(testing::Message() << packing.file << " of " << bad.size());
            headlessHost.errors.clear();
            EXPECT_FALSE(loadImageFile(hasImageExtension, folder.write(packing.file, bad), image.size()));
            EXPECT_THAT(headlessHost.errors,
                        ElementsAre(testing::AnyOf("Error reading image game.gba", StartsWith("Bad ZIP file"))));
        }
    }
}

TEST_F(ImageFile, FilesWithoutAnImageAreReported) {
    // An archive inside an archive is not opened, and game.gba.gz has no image extension itself.
    pack("gzip -k game.gba && zip -q nested.zip game.gba.gz");
    for (const char* name : {"readme.txt", "nested.zip", "missing.zip"})
        EXPECT_EQ(detectImageType(folder / name), ImageType::Unknown) << name;
    EXPECT_THAT(headlessHost.errors, ElementsAre(StartsWith("No image found"), StartsWith("No image found"),
                                                 StartsWith("Cannot open file")));
}

TEST_F(ImageFile, AMemberAbove32MegabytesIsRefused) {
    // 32 * 1024 * 1024 + 1 bytes, one above the limit.
    pack("head -c 33554433 /dev/zero | gzip -1 > huge.gb.gz");
    EXPECT_FALSE(loadImageFile(hasGbImageExtension, folder / "huge.gb.gz"));
    EXPECT_THAT(headlessHost.errors, ElementsAre("Failed to allocate memory for data"));
}

}  // namespace
