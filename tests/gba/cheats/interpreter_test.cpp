// The interpreter at work: on a running game, where passes come at vertical blank or at a master code's address, and
// pass by pass on lines whose effect can be told apart.
#include "gba/cheats/code_formats.h"
#include "gba/cheats/rom_patches.h"
#include "gba/machine.h"
#include "processor/slice.h"

#include <gmock/gmock.h>

namespace {

// What the test game keeps in work RAM; see tests/cartridges/gba/cheat_target.
constexpr u32 kFrames = 0x02000000;
constexpr u32 kLives = 0x02000010;
constexpr u32 kHeaderCopy = 0x02000020;
constexpr u32 kRoutineCalls = 0x02000030;
constexpr u32 kRoutine = 0x08010000;
constexpr u32 kHeaderTitle = 0x080000A0;

constexpr u32 kScratch = 0x02001000;

class Interpreter : public AdvanceTest {
protected:
    void SetUp() override {
        AdvanceTest::SetUp();
        gbaCheatClear();
        cheatsEnabledFlag = true;
    }

    void TearDown() override {
        cheatsEnabledFlag = false;
        gbaCheatClear();
        armInstructionHook = nullptr;
        AdvanceTest::TearDown();
    }

    static void add(s32 type, u32 address, u32 value, u32 raw = 0) {
        gbaCheatAdd("", "", address, raw, value, 0, type);
    }

    static void pass(u32 keys = 0, u32 extraKeys = 0) { gbaCheatRun(keys, extraKeys); }
};

TEST_F(Interpreter, ARawWriteIsMadeAgainEveryFrame) {
    startCartridge("cheat_target.gba");
    runFrames(3);
    const u32 frames = gbaReadHalf(kFrames);
    ASSERT_TRUE(gbaCheatAddRawCode("02000010:63", "lives"));
    runFrames(2);
    EXPECT_EQ(gbaReadByte(kLives), 0x62);  // written at vertical blank, spent by the game after it
    runFrames(2);
    EXPECT_EQ(gbaReadByte(kLives), 0x62);
    EXPECT_EQ(gbaReadHalf(kFrames), frames + 4);

    cheatsEnabledFlag = false;
    runFrames(2);
    EXPECT_EQ(gbaReadByte(kLives), 0x60);
}

TEST_F(Interpreter, TypedConditionsAndSlidesActOnTheRunningGame) {
    startCartridge("cheat_target.gba");
    const std::string title = formatText("%04X", gbaReadHalf(kHeaderTitle));
    for (const std::string& code :
         {"72000020 " + title, std::string("32000040 00AA"), std::string("72000020 FFFF"), std::string("32000041 00BB"),
          std::string("42000050 1111"), std::string("00010003 0002")})
        gbaCheatAddCbaCode(code, "");
    ASSERT_EQ(gbaCheatCount, 6);
    runFrames(3);  // the game has copied its title by the second vertical blank
    EXPECT_EQ(gbaReadByte(0x02000040), 0xAA);
    EXPECT_EQ(gbaReadByte(0x02000041), 0x00);
    EXPECT_EQ(gbaReadHalf(0x02000050), 0x1111u);
    EXPECT_EQ(gbaReadHalf(0x02000052), 0x1112u);
    EXPECT_EQ(gbaReadHalf(0x02000054), 0x1113u);
    EXPECT_EQ(gbaReadHalf(0x02000056), 0u);
}

TEST_F(Interpreter, AConditionGovernsTheLinesAfterIt) {
    startCartridge("cheat_target.gba");
    add(8, kScratch, 0x1234);  // the next line only while the half-word is 0x1234
    add(0, kScratch + 4, 0xAA);
    add(0, kScratch + 5, 0xBB);
    pass();
    EXPECT_EQ(gbaReadByte(kScratch + 4), 0x00);
    EXPECT_EQ(gbaReadByte(kScratch + 5), 0xBB);

    gbaWriteHalf(kScratch, 0x1234);
    pass();
    EXPECT_EQ(gbaReadByte(kScratch + 4), 0xAA);

    gbaCheatClear();
    gbaWriteHalf(kScratch, 0);
    add(26, kScratch, 0x1234);  // the next two
    add(0, kScratch + 8, 0xAA);
    add(0, kScratch + 9, 0xBB);
    add(0, kScratch + 10, 0xCC);
    pass();
    EXPECT_EQ(gbaReadWord(kScratch + 8), 0x00CC0000u);
}

TEST_F(Interpreter, AFailedBlockConditionStopsWritesButNotSlides) {
    startCartridge("cheat_target.gba");
    add(79, kScratch, 0x1234);                        // the block runs only while the half-word is 0x1234
    add(0, kScratch + 4, 0xAA);                       // silenced
    add(17, 0, kScratch + 16);                        // a slide of half-words still runs
    add(cheat_type::Nothing, 0, 0x01030002, 0x1000);  // 3 writes, 2 half-words apart, each one more than the last
    add(77, 0, 0);                                    // the block ends
    add(0, kScratch + 5, 0xBB);
    pass();
    EXPECT_EQ(gbaReadByte(kScratch + 4), 0x00);
    EXPECT_EQ(gbaReadByte(kScratch + 5), 0xBB);
    EXPECT_EQ(gbaReadHalf(kScratch + 16), 0x1000u);
    EXPECT_EQ(gbaReadHalf(kScratch + 20), 0x1001u);
    EXPECT_EQ(gbaReadHalf(kScratch + 24), 0x1002u);
    EXPECT_EQ(gbaReadHalf(kScratch + 28), 0x0000u);
}

TEST_F(Interpreter, ASwitchedOffConditionTakesItsLineWith) {
    startCartridge("cheat_target.gba");
    add(7, 0x20, 0x0001);  // only while A is held
    add(0, kScratch, 0xAA);
    add(cheat_type::HalfwordSlide, kScratch + 8, 0x7777);
    add(cheat_type::Nothing, 2, 2);  // its data: two half-words; never a write of its own
    gbaCheatDisable(0);
    gbaCheatDisable(2);
    pass();
    EXPECT_EQ(gbaReadByte(kScratch), 0x00);
    EXPECT_EQ(gbaReadWord(kScratch + 8), 0u);

    gbaCheatEnable(0);
    pass(0);
    EXPECT_EQ(gbaReadByte(kScratch), 0x00);
    pass(joypad::A);
    EXPECT_EQ(gbaReadByte(kScratch), 0xAA);
}

TEST_F(Interpreter, APatchOfTheCartridgeIsWhatTheGameReads) {
    startCartridge("cheat_target.gba");
    runFrames(2);
    const u16 title = gbaReadHalf(kHeaderTitle);
    EXPECT_EQ(gbaReadHalf(kHeaderCopy), title);

    gbaCheatAdd("", "", kHeaderTitle, kHeaderTitle, 0x4243, cheat_format::GameShark, cheat_type::RomPatch);
    runFrames(2);
    EXPECT_EQ(gbaReadHalf(kHeaderCopy), 0x4243);

    gbaCheatDisable(0);
    runFrames(2);
    EXPECT_EQ(gbaReadHalf(kHeaderCopy), title);
}

TEST_F(Interpreter, ASlotPatchIsInBetweenPassesAndOutDuringThem) {
    startCartridge("cheat_target.gba");
    const u16 title = gbaReadHalf(kHeaderTitle);
    add(15, 0, (kHeaderTitle - 0x08000000) / 2);
    add(cheat_type::Nothing, 0, 0, 0x4445);
    add(10, kHeaderTitle, title);  // skips the next line while the cartridge shows its own title
    add(0, kScratch, 0xAA);
    pass();
    EXPECT_EQ(gbaReadHalf(kHeaderTitle), 0x4445);
    pass();
    EXPECT_EQ(gbaReadByte(kScratch), 0x00);

    runFrames(2);
    EXPECT_EQ(gbaReadHalf(kHeaderCopy), 0x4445);
    gbaCheatUndoPatches();
    EXPECT_EQ(gbaReadHalf(kHeaderTitle), title);
}

TEST_F(Interpreter, UnderAMasterCodePassesRunAtItsAddressOnly) {
    startCartridge("cheat_target.gba");
    runFrames(2);
    gbaCheatAdd("", "", kRoutine, kRoutine, 0, cheat_format::GameShark, cheat_type::MasterCode);
    gbaCheatAdd("", "", kLives, kLives, 0x50, 0, cheat_type::Write8);
    runFrames(1);  // the vertical blank's pass arms the hook
    EXPECT_EQ(gbaCheatHookAddress, kRoutine);
    runFrames(3);
    EXPECT_EQ(gbaReadByte(kLives), 0x50);  // written after the game spent a life, in the routine

    gbaCheatDisable(0);
    runFrames(2);
    EXPECT_EQ(gbaReadByte(kLives), 0x4F);  // back at vertical blank
}

TEST_F(Interpreter, FillsAndCartridgeStoresStayInsideTheirMemory) {
    startCartridge("cheat_target.gba");
    add(23, 0xFFFFFF00, 0xFF5A);  // a fill up to the very top of the address space, where no end is ever passed
    add(cheat_type::RawWrite32, 0x09FFFFFE, 0x11223344);
    add(23, 0x02000000, 0x055A);
    pass();
    EXPECT_EQ(gbaRomRegion[kRomMask - 1], 0x44);
    EXPECT_EQ(gbaRomRegion[kRomMask], 0x33);
    EXPECT_EQ(gbaRomRegion[0], 0x22);
    EXPECT_EQ(gbaReadByte(0x02000005), 0x5A);  // the fill went on, wrapping, up to its count
}

// Each line works on two words of scratch memory. A comparison is followed by a byte write into the second word, which
// it skips when it holds; an addition through a pointer takes its amount from the raw field of a data line.
TEST_F(Interpreter, FillsAdditionsAndComparisonsChangeMemoryAsTheirCodesSay) {
    enum class Then { Nothing, DataLine, Write };
    struct Row {
        s32 type;
        u32 offset, value;
        Then then;
        u32 raw, before, after, second;
    };
    constexpr Row kRows[] = {
        {23, 1, 0x0277, Then::Nothing, 0, 0, 0x77777700, 0},            // three bytes from the second on
        {24, 2, 0x1BEEF, Then::Nothing, 0, 0, 0xBEEF0000, 0xBEEF},      // two half-words
        {32, 0, 0x10003, Then::Nothing, 0, 0x00010005, 0x00010008, 0},  // an even address adds to the half-word
        {32, 1, 2, Then::Nothing, 0, 0x0000FFFF, 0x00010001, 0},        // an odd one to the word
        {104, 0, 0, Then::DataLine, 0x10, 0x100, 0x110, 0},             // the word at the value's address, plus
        {105, 0, 0, Then::DataLine, 6, 5, 0xFFFFFFFF, 0},               // minus, wrapping
        {108, 0, 0x1234, Then::Write, 1 << 16, 0x1234, 0x1234, 0xAA},   // skips while unequal
        {108, 0, 0x1234, Then::Write, 1 << 16, 0x1235, 0x1235, 0},
        {109, 0, 0x1234, Then::Write, 1 << 16, 0x1234, 0x1234, 0},     // while equal
        {110, 0, 0x1234, Then::Write, 1 << 16, 0x1235, 0x1235, 0},     // while greater
        {111, 0, 0x1234, Then::Write, 1 << 16, 0x1235, 0x1235, 0xAA},  // while less
    };
    startCartridge("cheat_target.gba");
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << ", before " << std::hex << row.before);
        gbaCheatClear();
        gbaWriteWord(kScratch, row.before);
        gbaWriteWord(kScratch + 4, 0);
        // An addition through a pointer finds the pointer in its value.
        const bool throughPointer = row.then == Then::DataLine;
        add(row.type, kScratch + row.offset, throughPointer ? kScratch : row.value, row.raw);
        if (row.then == Then::DataLine)
            add(cheat_type::Nothing, 0, 0, row.raw);
        if (row.then == Then::Write)
            add(cheat_type::Write8, kScratch + 4, 0xAA);
        pass();
        EXPECT_EQ(gbaReadWord(kScratch), row.after);
        EXPECT_EQ(gbaReadWord(kScratch + 4), row.second);
    }
}

TEST_F(Interpreter, TheSlowdownTogglesWhenTheButtonIsReleased) {
    startCartridge("cheat_target.gba");
    add(31, 0, 100);
    EXPECT_EQ(gbaCheatRun(0, 0), 0);
    EXPECT_EQ(gbaCheatRun(0, 4), 0);
    EXPECT_EQ(gbaCheatRun(0, 0), 700);
    EXPECT_EQ(gbaCheatRun(0, 0), 700);
}

TEST_F(Interpreter, RemovingWithRestoreWritesTheOldValueBack) {
    startCartridge("cheat_target.gba");
    gbaWriteWord(kScratch, 0x12345678);
    gbaCheatAdd("", "", kScratch, kScratch, 0xCAFE, 0, cheat_type::RawWrite16);
    gbaCheatAdd("", "", 0x08000100, 0x08000100, 0x55667788, 0, cheat_type::RawWrite32);
    const u32 rom = gbaReadWord(0x08000100);
    pass();
    EXPECT_EQ(gbaReadHalf(kScratch), 0xCAFEu);
    EXPECT_EQ(gbaReadWord(0x08000100), 0x55667788u);
    gbaCheatRemove(1, true);
    gbaCheatRemove(0, true);
    EXPECT_EQ(gbaReadWord(kScratch), 0x12345678u);
    EXPECT_EQ(gbaReadWord(0x08000100), rom);
    EXPECT_EQ(gbaCheatCount, 0);
}

}  // namespace
