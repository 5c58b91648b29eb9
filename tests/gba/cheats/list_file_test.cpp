// Cheat lists in files and in save states: what is written, what is taken back, and what is refused untouched.
#include "gba/cheats/code_formats.h"
#include "gba/cheats/rom_patches.h"
#include "gba/machine.h"
#include "gba/state/save_state.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr u32 kPatched = 0x08000150;  // clear of the header, by which a state knows its game

// Fixture for lists that go to a file or a state and come back. The cheat list is global, so it is
// emptied before and after each test; codes left by one test would upset the counts and slots that
// the next expects.
class ListFile : public AdvanceTest {
protected:
    void SetUp() override {
        AdvanceTest::SetUp();
        gbaCheatClear();
        // Tests compare the whole error list, so it has to start empty after the base class has
        // set up.
        headlessHost.errors.clear();
    }
    void TearDown() override {
        gbaCheatClear();
        AdvanceTest::TearDown();
    }

    // The three words that open a list file, 12 bytes in this order. They are signed, so a test
    // can claim a count of -1.
    static Bytes header(s32 version, s32 type, s32 count) {
        ByteWriter file;
        file.write<s32>(version);
        file.write<s32>(type);
        file.write<s32>(count);
        return file.take();
    }

    ScratchFolder folder;
};

TEST_F(ListFile, AWrittenListHoldsAllItsSlotsAndLoadsAgain) {
    ASSERT_TRUE(gbaCheatAddRawCode("02000100:7F", "lives"));
    gbaCheatAddCbaCode("9266FA6C 97BD", "seed");
    gbaCheatAddCbaCode("B76A68E5 FAB1", "master");
    gbaCheatDisable(0);
    // A copy of the whole array, taken after the disabling, so the comparison below covers the
    // unused slots and the switched-off code too.
    const GbaCheatArray written = gbaCheatList;
    const Path path = folder / "game.clt";
    ASSERT_TRUE(gbaCheatWriteListFile(path));
    // 12 bytes of header and 100 slots of 84 bytes, though only three are in use: 12 + 8400 =
    // 8412.
    EXPECT_EQ(folder.read("game.clt").size(), 8412u);

    gbaCheatClear();
    ASSERT_TRUE(gbaCheatReadListFile(path));
    ASSERT_EQ(gbaCheatCount, 3);
    EXPECT_EQ(std::memcmp(&gbaCheatList, &written, sizeof written), 0);
    EXPECT_EQ(gbaCheatHookAddress, 0u);  // the next pass arms it again

    gbaCheatAddCbaCode("B76A68E5 FAB1", "");  // the seed came with the list
    EXPECT_EQ(gbaCheatList[3].type, cheat_type::MasterCode);
    EXPECT_THAT(headlessHost.errors, IsEmpty());
}

TEST_F(ListFile, AnEmptyListRewritesAFileThatExistsAndMakesNoOther) {
    EXPECT_TRUE(gbaCheatWriteListFile(folder / "none.clt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "none.clt"));

    ASSERT_TRUE(gbaCheatAddRawCode("02000100:7F", ""));
    ASSERT_TRUE(gbaCheatWriteListFile(folder / "game.clt"));
    // With its only code gone, the list must still overwrite the file. If the write were skipped
    // as it was for none.clt, the old code would load again and the count would be 1.
    gbaCheatRemove(0, false);
    ASSERT_TRUE(gbaCheatWriteListFile(folder / "game.clt"));
    ASSERT_TRUE(gbaCheatReadListFile(folder / "game.clt"));
    EXPECT_EQ(gbaCheatCount, 0);
}

TEST_F(ListFile, AListThatCannotBeWrittenIsReported) {
    ASSERT_TRUE(gbaCheatAddRawCode("02000100:7F", ""));
    // The folder "missing" is never made, so the file cannot be created.
    EXPECT_FALSE(gbaCheatWriteListFile(folder / "missing" / "game.clt"));
    EXPECT_THAT(headlessHost.errors, ElementsAre(HasSubstr("Error creating file")));
}

TEST_F(ListFile, TheRecordFormGetsItsCodeTextsBack) {
    ByteWriter file;
    file.bytes(header(1, 0, 1));
    // Seven words, 20 zero bytes and 32 bytes of description make a record of 80 bytes. It holds
    // no code text: "02000010:11223344" has to be built from the fifth and sixth words.
    for (const u32 field : {2u, 2u, 1u, 7u, 0x02000010u, 0x11223344u, 0u})
        file.write<u32>(field);
    file.zeros(20);
    file.text("lives", 32);
    ASSERT_TRUE(gbaCheatReadListFile(folder.write("old.clt", file.data())));
    ASSERT_EQ(gbaCheatCount, 1);
    EXPECT_STREQ(gbaCheatList[0].codeText.data(), "02000010:11223344");
    EXPECT_EQ(gbaCheatList[0].rawAddress, 0x02000010u);
    EXPECT_EQ(gbaCheatList[0].enabled, 1);
    EXPECT_EQ(gbaCheatList[0].status, 0);
}

TEST_F(ListFile, AFileThatDoesNotFitLeavesTheListAsItWas) {
    Bytes cut = header(1, 1, 1);
    // 8000 bytes where the slots take 8400.
    cut.resize(12 + 8000);
    // Two records announced, but room for only one of 80 bytes.
    Bytes records = header(1, 0, 2);
    records.resize(12 + 80);
    // The 8-bit machine's whole list: 100 codes of 64 bytes.
    Bytes gameBoy = header(1, 1, 1);
    gameBoy.resize(12 + 100 * 64);
    Bytes longer = header(1, 1, 1);
    // One byte too many is refused as well.
    longer.resize(12 + 100 * 84 + 1);
    struct Row {
        Bytes file;
        const char* message;
    };
    // The first two rows have no body, yet the version or type is what gets reported. A null
    // message means that the file is refused without an error. A count of 101 is one more than the
    // list has slots.
    for (const Row& row : {Row{header(2, 1, 0), "Unsupported cheat list version 2"},
                           {header(1, 3, 0), "Unsupported cheat list type 3"},
                           {gameBoy, "Unsupported cheat list type 1"},
                           {cut, nullptr},
                           {longer, nullptr},
                           {records, nullptr},
                           {header(1, 0, 101), nullptr},
                           {header(1, 1, -1), nullptr}}) {
        // Each row starts afresh with one known code, so that a refused file which had cleared or
        // changed the list would show.
        gbaCheatClear();
        headlessHost.errors.clear();
        ASSERT_TRUE(gbaCheatAddRawCode("02000100:7F", "kept"));
        EXPECT_FALSE(gbaCheatReadListFile(folder.write("bad.clt", row.file)));
        EXPECT_EQ(gbaCheatCount, 1);
        EXPECT_STREQ(gbaCheatList[0].description.data(), "kept");
        if (row.message)
            EXPECT_THAT(headlessHost.errors, ElementsAre(HasSubstr(row.message)));
        else
            EXPECT_THAT(headlessHost.errors, IsEmpty());
    }
}

TEST_F(ListFile, LoadingAListOrAStateTakesBackThePatchesOfTheOldOne) {
    startCartridge("cheat_target.gba");
    const u16 title = gbaReadHalf(kPatched);
    const u16 next = gbaReadHalf(kPatched + 4);
    const Bytes state = gbaWriteStateStream();  // with no cheats

    gbaCheatAdd("", "", kPatched, kPatched, 0x4243, cheat_format::GameShark, cheat_type::RomPatch);
    // This format gives the place as a halfword offset into the cartridge: 0x154 / 2 = 0xAA.
    gbaCheatAdd("", "", 0, 0, (kPatched + 4 - 0x08000000) / 2, cheat_format::ActionReplay, 15);
    gbaCheatAdd("", "", 0, 0, 0, cheat_format::ActionReplay, cheat_type::Nothing);
    gbaCheatRun(0, 0);
    ASSERT_EQ(gbaReadHalf(kPatched), 0x4243u);
    ASSERT_EQ(gbaReadHalf(kPatched + 4), 0u);
    // The patch writes 0 here, so an original value of 0 would make the checks on this halfword
    // prove nothing.
    ASSERT_NE(next, 0u);
    const Path path = folder / "game.clt";
    ASSERT_TRUE(gbaCheatWriteListFile(path));

    // The state was taken before any code was added, so it empties the list, and both halfwords
    // must return to their original values.
    ASSERT_TRUE(gbaReadStateStream({state, true}, "state"));
    EXPECT_EQ(gbaCheatCount, 0);
    EXPECT_EQ(gbaReadHalf(kPatched), title);
    EXPECT_EQ(gbaReadHalf(kPatched + 4), next);

    ASSERT_TRUE(gbaCheatReadListFile(path));
    gbaCheatRun(0, 0);
    // The second load replaces a list whose patches are in place. The original value must be back
    // before another pass applies the new list.
    ASSERT_TRUE(gbaCheatReadListFile(path));
    EXPECT_EQ(gbaReadHalf(kPatched), title);
}

TEST_F(ListFile, AStateBringsItsWholeListBack) {
    ASSERT_TRUE(gbaCheatAddRawCode("02000100:7F", "lives"));
    gbaCheatAdd("", "", 0x08000100, 0x08000100, 0, cheat_format::GameShark, cheat_type::MasterCode);
    gbaCheatRun(0, 0);
    const GbaCheatArray saved = gbaCheatList;
    const Bytes state = gbaWriteStateStream();
    gbaCheatClear();
    // A different code in slot 0 shows that the state replaces the list: adding to it would give
    // three codes, with "other" first.
    ASSERT_TRUE(gbaCheatAddRawCode("02000200:7F", "other"));

    ASSERT_TRUE(gbaReadStateStream({state, true}, "state"));
    EXPECT_EQ(gbaCheatCount, 2);
    EXPECT_STREQ(gbaCheatList[0].description.data(), "lives");
    EXPECT_EQ(std::memcmp(&gbaCheatList[1], &saved[1], sizeof saved[1]), 0);
    // The hook address is not restored with the list, even though a pass had run with the master
    // code before the state was written.
    EXPECT_EQ(gbaCheatHookAddress, 0u);
}

}  // namespace
