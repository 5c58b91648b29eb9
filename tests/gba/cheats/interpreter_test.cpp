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

// A test of the half-word 0x1234 (or of `before`) at the scratch word, followed by three byte writes into the next
// word. What is left there tells whether the test skipped one line, two, or switched the block off.
TEST_F(Interpreter, EveryComparisonSkipsOrSilencesAsItsTypeSays) {
    constexpr u32 kAll = 0xCCBBAA, kSkipOne = 0xCCBB00, kSkipTwo = 0xCC0000, kNone = 0;
    struct Row {
        s32 type;
        u32 before, value, after;
    };
    constexpr Row kRows[] = {
        {19, 0x1234, 0x34, kAll},       {19, 0x1234, 0x1234, kSkipOne},  // the byte against all 32 bits of the value
        {20, 0x1234, 0x1234, kAll},     {21, 0x1234, 0x34, kSkipOne},    {22, 0x1234, 0x1234, kSkipOne},
        {25, 0x1234, 0x35, kSkipTwo},   {27, 0x1234, 0x1234, kAll},      {29, 0x1234, 0x1234, kSkipTwo},
        {34, 0x1234, 0x1234, kSkipOne}, {34, 0x1234, 0x1235, kAll},      {35, 0x1234, 0x1233, kAll},
        {35, 0x1234, 0x1234, kSkipOne}, {106, 0x1234, 0x1233, kSkipOne}, {107, 0x1234, 0x1235, kSkipOne},
        {43, 0x1234, 0x135, kAll},      {43, 0x1234, 0x34, kSkipOne},    {44, 0x1234, 0x11235, kAll},
        {45, 0x1234, 0x1234, kSkipOne}, {47, 0x1234, 0x1233, kAll},      {49, 0x1234, 0x104, kAll},
        {49, 0x1234, 0x0B, kSkipOne},   {50, 0x1234, 0x10000, kSkipOne}, {51, 0x1234, 0x1000, kAll},
        {53, 0x1234, 0x1234, kSkipTwo}, {58, 0x1234, 0x0B, kSkipTwo},    {61, 0, 0, kSkipOne},
        {62, 0, 0, kSkipTwo},           {63, 0x80, 0x01, kAll},          {63, 0x7F, 0x80, kAll},  // 127 < 128
        {63, 0x7F, 0x7F, kSkipOne},     {64, 0x8000, 0, kAll},           {64, 0x7FFF, 0x8000, kAll},
        {65, 0xFFFFFFFF, 0, kAll},      {65, 0, 0xFFFFFFFF, kSkipOne},   {66, 0x80, 0, kSkipOne},
        {68, 0, 0xFFFFFFFF, kAll},      {70, 0x7FFF, 0x7FFF, kSkipTwo},  {78, 0x1234, 0x34, kAll},
        {78, 0x1234, 0x35, kNone},      {80, 0x1234, 0x1234, kAll},      {82, 0x1234, 0x1234, kNone},
        {84, 0x80, 0x01, kAll},         {86, 0xFFFFFFFF, 0, kAll},       {88, 0x8000, 0, kNone},
        {90, 0x80, 0x01, kNone},        {94, 0x8000, 0, kAll},           {96, 0x1234, 0x0B, kNone},
        {99, 0x1234, 0x1000, kAll},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << ", value " << std::hex << row.value);
        gbaCheatClear();
        gbaWriteWord(kScratch, row.before);
        gbaWriteWord(kScratch + 4, 0);
        add(row.type, kScratch, row.value);
        add(0, kScratch + 4, 0xAA);
        add(0, kScratch + 5, 0xBB);
        add(0, kScratch + 6, 0xCC);
        pass();
        EXPECT_EQ(gbaReadWord(kScratch + 4), row.after);
    }

    // A block's end switches writing on again, even while its condition had failed.
    gbaCheatClear();
    gbaWriteWord(kScratch + 4, 0);
    add(78, kScratch, 0x35);
    add(0, kScratch + 4, 0xAA);
    add(77, 0, 0);
    add(0, kScratch + 5, 0xBB);
    pass();
    EXPECT_EQ(gbaReadWord(kScratch + 4), 0xBB00u);
}

TEST_F(Interpreter, KeyConditionsAndButtonWritesFollowThePad) {
    struct Row {
        u32 mode, value, keys, extraKeys, after;
    };
    constexpr u32 kButton = 1 << 2;
    constexpr Row kRows[] = {
        {0x20, joypad::A, 0, 0, 0},                                  // only while A is held
        {0x20, joypad::A, joypad::A, 0, 0xAA},                       //
        {0x10, joypad::A | joypad::B, joypad::A | joypad::B, 0, 0},  // not while both are held
        {0x10, joypad::A | joypad::B, joypad::A, 0, 0xAA},           //
        {0x00, 0x3FE, joypad::A, 0, 0},                              // not while the released keys are the value
        {0x00, 0x001, joypad::A, 0, 0xAA},                           //
        {0x30, 0xFFFF, 0, 0, 0xAA},                                  // no such mode
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << "mode " << std::hex << row.mode << ", keys " << row.keys);
        gbaCheatClear();
        gbaWriteWord(kScratch, 0);
        add(7, row.mode, row.value);
        add(0, kScratch, 0xAA);
        pass(row.keys, row.extraKeys);
        EXPECT_EQ(gbaReadWord(kScratch), row.after);
    }

    for (const u32 extraKeys : {0u, kButton}) {
        SCOPED_TRACE(testing::Message() << "extra keys " << extraKeys);
        gbaCheatClear();
        gbaWriteWord(kScratch, 0);
        gbaWriteWord(kScratch + 4, 0);
        add(5, kScratch, 0x1234);             // a half-word while the button is down
        add(13, 0, kScratch + 4);             // the same, from the next line's address
        add(cheat_type::Nothing, 0xBEEF, 0);  //
        add(0, kScratch + 6, 0xAA);           // the line after the data runs as ever
        pass(0, extraKeys);
        EXPECT_EQ(gbaReadWord(kScratch), extraKeys ? 0x1234u : 0u);
        EXPECT_EQ(gbaReadWord(kScratch + 4), extraKeys ? 0xAABEEFu : 0xAA0000u);
    }
}

// Lines that change memory other than by a plain write, each checked at the words it should touch.
TEST_F(Interpreter, ArithmeticPointerStringAndRegisterLinesWriteWhereTheirCodesSay) {
    struct Line {
        s32 type;
        u32 address, value, raw = 0;
    };
    struct Word {
        u32 address, value;
    };
    struct Row {
        const char* what;
        std::vector<Word> before;
        std::vector<Line> lines;
        std::vector<Word> after;
    };
    constexpr u32 s = kScratch;
    const std::vector<Row> rows = {
        {"and", {{s, 0x1234}}, {{11, s, 0xFF0F}}, {{s, 0x1204}}},
        {"or", {{s, 0x1234}}, {{33, s, 0x0F00}}, {{s, 0x1F34}}},
        {"byte add", {{s, 0x12FF}}, {{40, s, 0x101}}, {{s, 0x1200}}},
        {"half-word add", {{s, 0x1FFFF}}, {{41, s, 0x0001}}, {{s, 0x10000}}},
        {"word add", {{s, 0xFFFFFFFF}}, {{42, s, 2}}, {{s, 1}}},
        {"pointer byte", {{s, s + 0x10}}, {{37, s, 0x0203A5}}, {{s + 0x210, 0xA5000000}}},
        {"pointer half-word", {{s, s + 0x10}}, {{38, s, 0x0003BEEF}}, {{s + 0x14, 0xBEEF0000}}},
        {"pointer word", {{s, s + 0x10}}, {{39, s, 0x11223344}}, {{s + 0x10, 0x11223344}}},
        {"pointer outside", {{s, 0x08000000}, {s + 0x10, 0}}, {{39, s, 0x11223344}}, {{s + 0x10, 0}}},
        {"byte string",
         {},
         {{36, s, 4}, {-1, 0x11223344, 0x5566}, {-1, 0x77889900, 0xAABB}, {0, s + 8, 0x99}},
         {{s, 0x44332211}, {s + 4, 0x88776655}, {s + 8, 0x99}}},
        {"one word to many",
         {},
         {{103, 2, s}, {-1, 0, s + 12, s + 8}, {0, s + 16, 0x99}},
         {{s, s}, {s + 8, s}, {s + 12, s}, {s + 16, 0x99}}},
        {"half-word slide",
         {},
         {{9, s, 0x0100}, {-1, 0x00010003, 4}, {0, s + 12, 0x99}},
         {{s, 0x0100}, {s + 4, 0x0101}, {s + 8, 0x0102}, {s + 12, 0x99}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        gbaCheatClear();
        for (u32 offset = 0; offset < 0x400; offset += 4)
            gbaWriteWord(s + offset, 0);
        for (const Word& word : row.before)
            gbaWriteWord(word.address, word.value);
        for (const Line& line : row.lines)
            add(line.type, line.address, line.value, line.raw);
        pass();
        for (const Word& word : row.after)
            EXPECT_EQ(gbaReadWord(word.address), word.value) << std::hex << word.address;
    }
}

TEST_F(Interpreter, RegisterLinesWriteTheIoMemoryButSpareTheKeysAndTheStatus) {
    const auto io = [](u32 offset) { return gbaIoRegion.read<u16>(offset); };
    const u16 keys = io(0x130), status = io(4), line = io(6);
    add(75, 0x50, 0x3F);
    add(75, 0x130, 0x00);
    add(76, 0x56, 0x00110022);  // bytes 0x54 and 0x56
    add(76, 0x4, 0x00110022);   // byte 4 only
    add(76, 0x130, 0x00330044);
    pass();
    EXPECT_EQ(io(0x50) & 0xFF, 0x3F);
    EXPECT_EQ(io(0x130), keys);
    EXPECT_EQ(io(0x54) & 0xFF, 0x22);
    EXPECT_EQ(io(0x56) & 0xFF, 0x11);
    EXPECT_EQ(io(4), (status & 0xFF00) | 0x22);
    EXPECT_EQ(io(6), line);
    EXPECT_EQ(io(0x132) & 0xFF, 0x33);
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
