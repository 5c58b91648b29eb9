// The 8-bit machine's cheats at work: GameShark writes at vertical blank, Game Genie bytes in place of the cartridge's,
// and the list in its files.
#include "common/byte_writer.h"
#include "common/state_stream.h"
#include "gb/cheats/cheat_list.h"
#include "gb/game_boy.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// What the test game keeps in work RAM; see tests/cartridges/gb/cheat_target.c.
constexpr u16 kLives = 0xC100;
// The game copies the first letter of its cartridge title here, so a Game Genie code on the ROM
// byte shows up in RAM.
constexpr u16 kTitleCopy = 0xC101;

// The cheat switch and list are global. The destructor resets both, or the codes would act in
// whichever test runs next.
class GbCheats : public GameBoy {
protected:
    GbCheats() { cheatsEnabledFlag = true; }
    ~GbCheats() override {
        cheatsEnabledFlag = false;
        dmgCheatClear();
    }

    void startTarget() { ASSERT_TRUE(open(readGzipFile(cartridgePath("cheat_target.gb")).value().bytes)); }
};

TEST_F(GbCheats, GameSharkAndGameGenieCodesChangeARunningGame) {
    startTarget();
    runFrames(3);
    EXPECT_EQ(dmgReadByte(kTitleCopy), 'T');
    // A type byte, the value, then the address with its low byte first: 01 63 00C1 writes 0x63 to
    // 0xC100.
    ASSERT_TRUE(dmgCheatAddGameShark("016300C1", "lives"));
    // Value 5A; the last digit, inverted, leads the address: F becomes 0, giving 0x0134, the first
    // letter of the title.
    ASSERT_TRUE(dmgCheatAddGameGenie("5A1-34F", "title"));
    runFrames(3);
    EXPECT_EQ(dmgReadByte(kLives), 0x62);  // written as the game woke, then spent
    EXPECT_EQ(dmgReadByte(kTitleCopy), 0x5A);

    cheatsEnabledFlag = false;
    runFrames(2);
    // The game spends one life a frame: 0x63 was written and became 0x62, and two frames without
    // the code leave 0x60.
    EXPECT_EQ(dmgReadByte(kLives), 0x60);
    EXPECT_EQ(dmgReadByte(kTitleCopy), 'T');
    EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(GbCheats, AGameGenieCompareLetsTheCodeApplyToItsByteOnly) {
    startTarget();
    // The compare byte comes from the outer digits of the third group, rotated right by two and
    // XORed with 0xBA. BB gives 0xEE and then 0x54, the 'T' that is there, so the code applies. AA
    // gives 0x10, which does not match, so the title stays.
    for (const auto& [code, copy] : {std::pair("5A1-34F-BBB", 0x5A), {"5A1-34F-AAA", 'T'}}) {
        dmgCheatClear();
        ASSERT_TRUE(dmgCheatAddGameGenie(code, ""));
        runFrames(2);
        EXPECT_EQ(dmgReadByte(kTitleCopy), copy) << code;
    }
    EXPECT_EQ(dmgCheatList[0].compare, 0x10);
}

TEST_F(GbCheats, TwoRamCodesTakeTurns) {
    start({});
    ASSERT_TRUE(dmgCheatAddGameShark("011100C0", ""));
    ASSERT_TRUE(dmgCheatAddGameGenie("00A-17B", ""));  // never a GameShark's turn
    ASSERT_TRUE(dmgCheatAddGameShark("012201C0", ""));
    std::vector<std::pair<u8, u8>> seen;
    write({{0xC000, 0}, {0xC001, 0}});
    for (int blank = 0; blank < 3; ++blank) {
        // Each call writes a single GameShark code and moves on to the next, passing over the Game
        // Genie code between them.
        dmgCheatApplyGameShark();
        seen.emplace_back(dmgReadByte(0xC000), dmgReadByte(0xC001));
        // Clearing both cells after each look makes sure the next one sees only the newest write.
        write({{0xC000, 0}, {0xC001, 0}});
    }
    EXPECT_THAT(seen, ElementsAre(std::pair(0x11, 0), std::pair(0, 0x22), std::pair(0x11, 0)));
}

TEST_F(GbCheats, ACodeForCartridgeRamLeavesTheMapperAsTheGameHadIt) {
    start({.type = 0x1B, .ramCode = 3});                // MBC5 with four banks of RAM
    write({{0x0000, 0x00}, {0x4000, 0x01}});            // RAM off, bank 1
    ASSERT_TRUE(dmgCheatAddGameShark("825500A0", ""));  // bank 2
    // The write must reach bank 2 although the RAM is off and bank 1 is selected, and must then
    // restore both settings. The reads below undo them one at a time to prove it.
    dmgCheatApplyGameShark();
    EXPECT_EQ(dmgReadByte(0xA000), 0xFF);  // still off
    write({{0x0000, 0x0A}});
    EXPECT_NE(dmgReadByte(0xA000), 0x55);  // still bank 1
    write({{0x4000, 0x02}});
    EXPECT_EQ(dmgReadByte(0xA000), 0x55);
}

TEST_F(GbCheats, AMarkedRegisterIsStillReadAsARegister) {
    start({});
    runFrames(1);
    passCycles(100);
    const u8 status = dmgReadByte(0xFF41);
    // The code marks 0xFF41 in the cheat map. A read of a marked address must still ask the
    // register and not fetch a plain byte from memory.
    ASSERT_TRUE(dmgCheatAddGameShark("010041FF", ""));
    EXPECT_EQ(dmgReadByte(0xFF41), status);
}

TEST_F(GbCheats, AListFileHoldsEverySlotAndRefusesAnotherVersion) {
    ASSERT_TRUE(dmgCheatAddGameShark("016300C1", "lives"));
    ASSERT_TRUE(dmgCheatAddGameGenie("00A-17B-C49", "genie"));
    dmgCheatSwitchOff(0);
    const Path path = folder / "game.clt";
    ASSERT_TRUE(dmgCheatSaveList(path));
    // 12 bytes of header and all 100 slots of 64 bytes, although only two are in use.
    EXPECT_EQ(folder.read("game.clt").size(), 6412u);

    dmgCheatClear();
    ASSERT_TRUE(dmgCheatLoadList(path));
    ASSERT_EQ(dmgCheatCount, 2);
    EXPECT_STREQ(dmgCheatList[1].description.data(), "genie");
    // C and 9 make 0xC9, rotated right by two 0x72, XORed with 0xBA 0xC8.
    EXPECT_EQ(dmgCheatList[1].compare, 0xC8);
    EXPECT_FALSE(dmgCheatMap[0xC134]);
    EXPECT_TRUE(dmgCheatMap[0x4A17]);

    Bytes other = folder.read("game.clt");
    // The first byte is the low byte of the version number, so this makes it version 2.
    other[0] = 2;
    EXPECT_FALSE(dmgCheatLoadList(folder.write("other.clt", other)));
    // Now the version is right but the file is far too short. That is refused without a message,
    // so only the version error is found below.
    other.resize(100);
    other[0] = 1;
    EXPECT_FALSE(dmgCheatLoadList(folder.write("other.clt", other)));
    EXPECT_EQ(dmgCheatCount, 2);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Unsupported cheat list version 2")));

    dmgCheatClear();
    ASSERT_TRUE(dmgCheatSaveList(path));  // the deleted cheats do not come back
    ASSERT_TRUE(dmgCheatLoadList(path));
    EXPECT_EQ(dmgCheatCount, 0);
}

TEST_F(GbCheats, AListOfTheAdvanceOrOfNoMachineIsRefusedAndTheListKept) {
    ASSERT_TRUE(dmgCheatAddGameShark("016300C1", "kept"));
    // Builds a list file of an exact total size: three header fields, then zeros.
    const auto list = [](size_t bytes) {
        ByteWriter file;
        for (const s32 field : {1, 1, 1})  // version, whole array, one code in use
            file.write<s32>(field);
        file.zeros(bytes - file.size());
        return file.take();
    };
    // The Advance keeps 100 codes of 84 bytes; this machine 100 of 64.
    const std::pair<size_t, const char*> cases[] = {
        {12 + 100 * 84, "Unsupported cheat list type 1"}, {12 + 100 * 64 + 1, nullptr}, {12 + 100 * 64 - 1, nullptr}};
    // 8412 bytes is the size of the other machine's list and earns a message. One byte more or
    // less than 6412 fits no machine and is refused silently.
    for (const auto& [bytes, message] : cases) {
        EXPECT_FALSE(dmgCheatLoadList(folder.write("other.clt", list(bytes)))) << bytes;
        if (message)
            EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr(message))) << bytes;
        else
            EXPECT_THAT(takeErrors(), IsEmpty()) << bytes;
        ASSERT_EQ(dmgCheatCount, 1) << bytes;
        EXPECT_STREQ(dmgCheatList[0].code.data(), "016300C1");
        EXPECT_STREQ(dmgCheatList[0].description.data(), "kept");
    }
}

TEST_F(GbCheats, ACodeFileReplacesTheListWithCodesSwitchedOff) {
    ByteWriter file;
    // 24 bytes of header, the number of codes in two bytes, then 22 bytes a code: 2 unused here,
    // 12 of name, 8 of code. The name fills its field without a terminator, so it must end after
    // 12 letters.
    file.zeros(24);
    file.write<u16>(2);
    for (const char* code : {"016300C1", "01FF34C1"}) {
        file.zeros(2);
        file.text("Infinite lives", 12);
        file.text(code, 8);
    }
    ASSERT_TRUE(dmgCheatAddGameGenie("00A-17B", ""));
    ASSERT_TRUE(dmgCheatImportGameSharkCodes(folder.write("codes.gcf", file.data())));
    // Two and not three: the import drops the Game Genie code added before it.
    ASSERT_EQ(dmgCheatCount, 2);
    EXPECT_STREQ(dmgCheatList[0].description.data(), "Infinite liv");
    EXPECT_EQ(dmgCheatList[1].address, 0xC134);
    EXPECT_EQ(dmgCheatList[1].value, 0xFF);
    EXPECT_EQ(dmgCheatList[1].enabled, 0);

    EXPECT_FALSE(dmgCheatImportGameSharkCodes(folder / "missing.gcf"));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Cannot open file")));

    // A file that holds fewer codes than it counts, or no count at all, leaves the list alone.
    for (const size_t size : {file.size() - 1, size_t{25}}) {
        Bytes cut = file.data();
        cut.resize(size);
        EXPECT_FALSE(dmgCheatImportGameSharkCodes(folder.write("cut.gcf", cut))) << size;
        EXPECT_EQ(dmgCheatCount, 2) << size;
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Unsupported code file"))) << size;
    }
}

TEST_F(GbCheats, RemovingOutsideTheListIsReported) {
    ASSERT_TRUE(dmgCheatAddGameShark("016300C1", ""));
    // With one cheat in the list, index 1 is the first outside it. The call must report that and
    // remove nothing, as the next one still finds cheat 0.
    dmgCheatDelete(1);
    EXPECT_THAT(takeErrors(), ElementsAre("Invalid cheat to remove 1"));
    dmgCheatDelete(0);
    EXPECT_EQ(dmgCheatCount, 0);
    EXPECT_FALSE(dmgCheatMap[0xC163]);
}

}  // namespace
