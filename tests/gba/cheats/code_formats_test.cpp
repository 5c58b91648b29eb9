// The four families of codes: what each line deciphers to, which entry it makes, and what a malformed one gives.
#include "gba/cheats/code_formats.h"

#include "gba/machine.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Words 0 and 1 are mixed into the address half, words 2 and 3 into the value half. enciphered()
// uses this key unless given another, and its lines go to gbaCheatAddGsaCode with false as the
// last argument; lines added with true are made with gsaKeyForSeed(0, true) instead. With the
// wrong key a row would decipher to other words than the table lists.
constexpr GsaKey kFirstKey = {0x09F4FBBD, 0x9681884A, 0x352027E9, 0xF3DEE5A7};

// The devices' own direction, for making lines whose meaning we choose.
std::string enciphered(u32 address, u32 value, const GsaKey& key = kFirstKey) {
    u32 sum = 0;
    for (int cycle = 0; cycle < 32; ++cycle) {
        // The sum grows before it is used, so the cycles see 1 to 32 times the constant, wrapping
        // in 32 bits. The order of the next two steps matters as well: value is mixed with the
        // address already changed in this cycle, and deciphering has to undo value first.
        sum += 0x9E3779B9;
        address += ((value << 4) + key[0]) ^ (value + sum) ^ ((value >> 5) + key[1]);
        value += ((address << 4) + key[2]) ^ (address + sum) ^ ((address >> 5) + key[3]);
    }
    return formatText("%08X%08X", address, value);
}

class CodeFormats : public AdvanceTest {
protected:
    // The cheat list is global and would carry entries from one test into the next. The errors are
    // emptied last, so that a test can match the whole list of messages against just what its own
    // lines caused.
    void SetUp() override {
        AdvanceTest::SetUp();
        gbaCheatClear();
        headlessHost.errors.clear();
    }

    // Does not compare the index with gbaCheatCount, so the caller has to know that the entry
    // exists; the loops over typed lines stop with ASSERT_EQ on the count before they read entry
    // 0.
    static const CheatEntry& entry(int index) { return gbaCheatList[index]; }
    // Gives the types in list order, so one ElementsAre on the result checks the number of
    // entries, their order and their types together.
    static std::vector<s32> types() {
        std::vector<s32> types;
        for (int index = 0; index < gbaCheatCount; ++index)
            types.push_back(gbaCheatList[index].type);
        return types;
    }
};

// One line as typed and the two words it must become; version3 chooses the key through
// gsaKeyForSeed.
struct RealLine {
    bool version3;
    u32 address, value;
    u32 expectedAddress, expectedValue;
};

TEST_F(CodeFormats, RealGameSharkAndActionReplayLinesDecipher) {
    for (const RealLine& line : {
             RealLine{false, 0x9E6AC862, 0x823AB7A8, 0xF8000430, 0x00000101},
             {false, 0x46B7D9E4, 0xA709E9E1, 0x45565841, 0x001DC0DE},
             {true, 0xD8BAE4D9, 0x4864DCE5, 0xC40005EC, 0x00008401},
             {true, 0xA86CDBA5, 0x19BA49B3, 0x45455042, 0x001DC0DE},
         }) {
        // gsaDecipher overwrites its arguments, so it works on copies and the row keeps the typed
        // address for the failure message.
        u32 address = line.address, value = line.value;
        gsaDecipher(*gsaKeyForSeed(0, line.version3), address, value);
        EXPECT_EQ(address, line.expectedAddress) << std::hex << line.address;
        EXPECT_EQ(value, line.expectedValue) << std::hex << line.address;
    }
}

TEST_F(CodeFormats, RealCodeBreakerLinesDecipherAfterTheirSeedLine) {
    // The key comes from both halves of a seed line, the same one that is typed as text in the
    // later seed tests. The second pair below also returns there, as a master code.
    const CbaKey key = cbaMakeKey(0x9266FA6C, 0x97BD);
    for (const auto& [address, value, expectedAddress, expectedValue] :
         {std::tuple<u32, u16, u32, u16>{0x905B5ED3, 0x5F81, 0x00006FA7, 0x000A},
          {0xB76A68E5, 0xFAB1, 0x102DFA10, 0x0007}}) {
        // The bindings are const and cbaDecipher changes its arguments in place. The value half
        // has only 16 bits in this family.
        u32 a = address;
        u16 v = value;
        cbaDecipher(key, a, v);
        EXPECT_EQ(a, expectedAddress);
        EXPECT_EQ(v, expectedValue);
    }
}

TEST_F(CodeFormats, AMasterCodeArmsItsHookAtOnceAndAGameCheckWarnsOfAnotherGame) {
    gbaCheatAddGsaCode("9E6AC862823AB7A8", "master", false);
    // Deciphers to 45565841 001DC0DE. The address word read from its lowest byte, 41 58 56 45,
    // spells AXVE in ASCII, the name in the expected message. The check still takes an entry, of
    // type Nothing, and keeps its description.
    gbaCheatAddGsaCode("46B7D9E4A709E9E1", "check", false);
    EXPECT_THAT(types(), ElementsAre(cheat_type::MasterCode, cheat_type::Nothing));
    // No frame or cheat pass has run in this test, so the hook can only have been set while the
    // code was being added.
    EXPECT_EQ(gbaCheatHookAddress, 0x08000430u);
    EXPECT_EQ(entry(0).format, cheat_format::GameShark);
    EXPECT_STREQ(entry(1).description.data(), "check");
    EXPECT_THAT(headlessHost.errors, ElementsAre(HasSubstr("cheats are for game AXVE")));
}

TEST_F(CodeFormats, RawCodesAreCheckedForShapeAndAddress) {
    struct Row {
        const char* code;
        s32 type;  // or the message
        const char* message;
    };
    // The number of value digits picks the width: two make a byte, four a half-word, eight a word.
    // Rows with a message are refused for their shape (lower case, a single digit) or for an
    // address outside the accepted ranges, and their type is not looked at.
    for (const Row& row : {Row{"02000100:7F", 0, nullptr},
                           {"0D000000:0001", cheat_type::RawWrite16, nullptr},
                           {"08000100:E3A00000", cheat_type::RawWrite32, nullptr},
                           {"02000100:7f", 0, "Invalid cheat code '02000100:7f'"},
                           {"02000100:7", 0, "Invalid cheat code"},
                           {"01000100:7F", 0, "Invalid cheat code address: 01000100"},
                           {"0E000000:00", 0, "Invalid cheat code address: 0e000000"}}) {
        gbaCheatClear();
        // Emptied for each row, because the match below demands exactly one message, and one left
        // from an earlier row would break it.
        headlessHost.errors.clear();
        const bool added = gbaCheatAddRawCode(row.code, "");
        EXPECT_EQ(added, row.message == nullptr) << row.code;
        if (row.message) {
            EXPECT_THAT(headlessHost.errors, ElementsAre(HasSubstr(row.message))) << row.code;
            EXPECT_EQ(gbaCheatCount, 0);
        } else {
            EXPECT_EQ(entry(0).type, row.type) << row.code;
            // Raw codes store their type number as their format too, hence the comparison with
            // row.type.
            EXPECT_EQ(entry(0).format, row.type) << row.code;
        }
    }
}

TEST_F(CodeFormats, VersionTwoLinesTakeTheirTypeFromTheTopDigit) {
    struct Row {
        u32 address, value;
        s32 type;
        u32 entryAddress, entryValue;
    };
    // The top digit is dropped from the address, as 0x12000100 becomes 0x02000100. A cartridge
    // patch counts in half-words: 0x64000050 doubled is 0xC80000A0, and without its top digit
    // 0x080000A0; with value bits above the low 16 set, the row becomes Nothing and keeps the
    // doubled word. The 0x3, 0xD and 0xE rows move things around: 0x30100005 carries the amount 5
    // and takes its address from the value word, and 0x30200005 stores the same amount negated.
    for (const Row& row : {
             Row{0x02000100, 0x7F, 0, 0x02000100, 0x7F},
             {0x12000100, 0x1234, 1, 0x02000100, 0x1234},
             {0x84400104, 0x55, 6, 0x04000104, 0},  // the device writes nothing but zero here
             {0x64000050, 0x4142, cheat_type::RomPatch, 0x080000A0, 0x4142},
             {0x64000050, 0x01004142, cheat_type::Nothing, 0xC80000A0, 0x01004142},
             {0x30100005, 0x02000200, 42, 0x02000200, 5},
             {0x30200005, 0x02000200, 42, 0x02000200, u32(-5)},
             {0xD2000100, 0x00200007, 106, 0x02000100, 7},
             {0xE0030005, 0x32000100, 111, 0x02000100, 5},
         }) {
        gbaCheatClear();
        gbaCheatAddGsaCode(enciphered(row.address, row.value), "", false);
        ASSERT_EQ(gbaCheatCount, 1);
        EXPECT_EQ(entry(0).type, row.type) << std::hex << row.address;
        EXPECT_EQ(entry(0).address, row.entryAddress) << std::hex << row.address;
        EXPECT_EQ(entry(0).value, row.entryValue) << std::hex << row.address;
    }
    EXPECT_THAT(headlessHost.errors, IsEmpty());
}

TEST_F(CodeFormats, VersionThreeLinesTakeTheirTypeFromTheTopByte) {
    struct Row {
        u32 address, value;
        s32 type;
        u32 entryAddress, entryValue;
    };
    constexpr s32 kNothing = cheat_type::Nothing;
    constexpr s32 kMaster = cheat_type::MasterCode;
    // For 0x002C0100, bits 20 to 23 are 2, which gives 0x02000000, and the low 18 bits add 0x100.
    // Master codes instead add their low 25 bits to 0x08000000, so 0xC5000100 gives 0x09000100.
    // Where the address word is 0, an address in the value word is unpacked the same way:
    // 0x10200100 is stored as the value 0x02000100, while 0x1A000050 keeps the plain number 0x50.
    for (const Row& row : {
             // Bits 20 to 23 of the address word give the region; bits 18 and 19 are not part of the offset.
             Row{0x00200100, 0xAA, 23, 0x02000100, 0xAA},
             {0x002C0100, 0xAA, 23, 0x02000100, 0xAA},
             {0x02300010, 0x1234, 24, 0x03000010, 0x1234},
             {0x04200100, 5, 2, 0x02000100, 5},
             {0x06200100, 5, kNothing, 0x06200100, 5},  // no type: the address stays as it came
             {0x09200100, 5, kNothing, 0x09200100, 5},  // nor for an odd top byte
             {0x08200100, 5, 19, 0x02000100, 5},
             {0x0A200100, 5, 8, 0x02000100, 5},
             {0x0C200100, 5, 20, 0x02000100, 5},
             {0x0E200100, 5, 61, 0x02000100, 5},
             {0x18200100, 5, 63, 0x02000100, 5},
             {0x1C200100, 5, 65, 0x02000100, 5},
             {0x1E200100, 5, kNothing, 0x1E200100, 5},
             {0x40200100, 5, 37, 0x02000100, 5},
             {0x4E200100, 5, 62, 0x02000100, 5},
             {0x84200100, 5, 42, 0x02000100, 5},
             {0x88200100, 5, 78, 0x02000100, 5},
             {0x8E200100, 5, 99, 0x02000100, 5},
             {0xBC200100, 5, 98, 0x02000100, 5},
             {0xC0200100, 5, kNothing, 0xC0200100, 5},
             {0xC4000100, 0x8401, kMaster, 0x08000100, 0x8401},
             {0xC5000100, 0x8401, kMaster, 0x09000100, 0x8401},
             {0xC6400000, 0x3F, 75, 0x04000000, 0x3F},
             {0xC7400000, 0x3F, 76, 0x04000000, 0x3F},
             {0xC8200100, 5, kNothing, 0xC8200100, 5},
             // An address word of 0 says in its value word what the line does.
             {0, 0x08000064, 31, 0, 0x64},
             {0, 0x09000064, 31, 0, 0x64},
             {0, 0x10200100, 12, 0, 0x02000100},
             {0, 0x13200100, 13, 0, 0x02000100},
             {0, 0x15200100, 14, 0, 0x02000100},
             {0, 0x1A000050, 100, 0, 0x50},
             {0, 0x1C000050, 101, 0, 0x50},
             {0, 0x1F000050, 102, 0, 0x50},
             {0, 0x41200100, 77, 0, 0x02000100},
             {0, 0x80200100, 16, 0, 0x02000100},
             {0, 0x83200100, 17, 0, 0x02000100},
             {0, 0x84200100, 18, 0, 0x02000100},
             {0, 0x20200100, kNothing, 0, 0x20200100},
         }) {
        gbaCheatClear();
        gbaCheatAddGsaCode(enciphered(row.address, row.value, *gsaKeyForSeed(0, true)), "", true);
        ASSERT_EQ(gbaCheatCount, 1) << std::hex << row.address << ' ' << row.value;
        EXPECT_EQ(entry(0).type, row.type) << std::hex << row.address << ' ' << row.value;
        EXPECT_EQ(entry(0).address, row.entryAddress) << std::hex << row.address << ' ' << row.value;
        // The raw address stays the deciphered word before any region is worked out. Longer codes
        // depend on that, since they can read their data from this field of the following entry.
        EXPECT_EQ(entry(0).rawAddress, row.address) << std::hex << row.address << ' ' << row.value;
        EXPECT_EQ(entry(0).value, row.entryValue) << std::hex << row.address << ' ' << row.value;
        EXPECT_EQ(entry(0).format, cheat_format::ActionReplay);
    }
    EXPECT_THAT(headlessHost.errors, IsEmpty());
}

TEST_F(CodeFormats, CodeBreakerLinesTakeTheirTypeFromTheTopDigit) {
    struct Row {
        const char* code;
        s32 type;
        u32 entryAddress, entryValue;
    };
    // Lines that work on half-words lose bit 0 of the address, so 82000101 writes at 0x02000100.
    // The byte write (3) and the addition (E) keep it; for the addition an odd address means a
    // word instead of a half-word. A master code keeps it too and adds its low 25 bits to
    // 0x08000000. In a D line the address is not a place in memory but the mode of the key
    // condition.
    for (const Row& row : {
             Row{"02000100 1234", cheat_type::Nothing, 0x02000100, 0x1234},  // a game check
             {"12000101 0001", cheat_type::MasterCode, 0x08000101, 1},
             {"22000101 00F0", 33, 0x02000100, 0xF0},
             {"32000101 0012", 0, 0x02000101, 0x12},
             {"62000101 FF0F", 11, 0x02000100, 0xFF0F},
             {"72000101 1234", 8, 0x02000100, 0x1234},
             {"82000101 1234", 1, 0x02000100, 0x1234},
             {"A2000101 1234", 10, 0x02000100, 0x1234},
             {"B2000101 1234", 35, 0x02000100, 0x1234},
             {"C2000101 1234", 34, 0x02000100, 0x1234},
             {"D0000020 0001", 7, 0x20, 1},
             {"E2000101 0002", 32, 0x02000101, 2},
             {"F2000101 0003", 50, 0x02000100, 3},
         }) {
        gbaCheatClear();
        gbaCheatAddCbaCode(row.code, "");
        ASSERT_EQ(gbaCheatCount, 1) << row.code;
        EXPECT_EQ(entry(0).type, row.type) << row.code;
        EXPECT_EQ(entry(0).address, row.entryAddress) << row.code;
        EXPECT_EQ(entry(0).value, row.entryValue) << row.code;
        EXPECT_EQ(entry(0).format, cheat_format::CodeBreaker) << row.code;
    }
    // A game check compares the ROM's checksum with all 32 bits of the address word.
    EXPECT_THAT(headlessHost.errors, ElementsAre(HasSubstr("Codes seem to be for a different game")));
}

TEST_F(CodeFormats, TheDataLinesOfLongerCodesNeverRunAsCodesOfTheirOwn) {
    const GsaKey arKey = *gsaKeyForSeed(0, true);
    gbaCheatAddGsaCode(enciphered(0, 0x18000050, arKey), "", true);           // a patch of slot 0
    // Read by itself, top byte 0x02 would make this a half-word fill, type 24. The patch before it
    // claims exactly one line as data, so this becomes Nothing with its words kept, and the line
    // after it is a code again.
    gbaCheatAddGsaCode(enciphered(0x02004142, 0x00000000, arKey), "", true);  // its data, which looks like a fill
    gbaCheatAddGsaCode(enciphered(0x00200100, 0x000000AA, arKey), "", true);  // a fill of its own
    EXPECT_THAT(types(), ElementsAre(15, cheat_type::Nothing, 23));
    EXPECT_EQ(entry(0).value, 0x50u);
    EXPECT_EQ(entry(1).rawAddress, 0x02004142u);
    EXPECT_EQ(entry(2).address, 0x02000100u);
    EXPECT_EQ(entry(0).format, cheat_format::ActionReplay);
}

TEST_F(CodeFormats, LinesAfterANewSeedAreRefusedWithOneMessage) {
    // The seed line itself is stored as Nothing, and the line after it leaves no entry at all. The
    // refusal holds for one family only: the third line still becomes a fill.
    gbaCheatAddGsaCode(enciphered(0xDEADFACE, 0x00001234), "", false);
    gbaCheatAddGsaCode(enciphered(0x02000100, 0x7F), "", false);
    gbaCheatAddGsaCode(enciphered(0x00200100, 0x7F, *gsaKeyForSeed(0, true)), "", true);  // the other family is not
    EXPECT_THAT(types(), ElementsAre(cheat_type::Nothing, 23));
    EXPECT_EQ(entry(1).format, cheat_format::ActionReplay);
    EXPECT_THAT(headlessHost.errors, ElementsAre(HasSubstr("new seed line")));
}

TEST_F(CodeFormats, MalformedGameSharkAndCodeBreakerLinesAddNothing) {
    // One digit short; the next is a good line in lower case. Of the other two, one has a value of
    // two digits and one a colon in place of the space. Each gives its own message, in the order
    // typed.
    gbaCheatAddGsaCode("9E6AC862823AB7A", "", false);
    gbaCheatAddGsaCode("9e6ac862823ab7a8", "", false);
    gbaCheatAddCbaCode("82000100 12", "");
    gbaCheatAddCbaCode("82000100:1234", "");
    EXPECT_EQ(gbaCheatCount, 0);
    EXPECT_THAT(headlessHost.errors, ElementsAre(HasSubstr("Invalid GSA code"), HasSubstr("Invalid GSA code"),
                                                 HasSubstr("Invalid CBA code"), HasSubstr("Invalid CBA code")));
}

TEST_F(CodeFormats, CodeBreakerLinesWithoutASeedAreTakenAsTyped) {
    // Leaves neither an entry nor a message, so the first entry below comes from the E line, whose
    // FFFF is sign-extended to 32 bits and so subtracts 1.
    gbaCheatAddCbaCode("D0000030 0001", "");  // a key condition the device does not know
    gbaCheatAddCbaCode("E2000100 FFFF", "");
    // The value counts half-words: 4 of them are 8 bytes. A data line holds 6 bytes, four in its
    // address and two in its value, so two lines are taken and the third 32000300 line is a byte
    // write again.
    gbaCheatAddCbaCode("52000200 0004", "");  // a byte string of eight bytes: two more lines
    gbaCheatAddCbaCode("32000300 0012", "");
    gbaCheatAddCbaCode("32000300 0012", "");
    gbaCheatAddCbaCode("32000300 0012", "");
    EXPECT_THAT(types(), ElementsAre(32, cheat_type::ByteString, cheat_type::Nothing, cheat_type::Nothing, 0));
    EXPECT_EQ(entry(0).value, 0xFFFFFFFFu);
    EXPECT_EQ(entry(0).address, 0x02000100u);
    EXPECT_THAT(headlessHost.errors, IsEmpty());
}

TEST_F(CodeFormats, ALaterSeedLineOfTheCodeBreakerDoesNothing) {
    gbaCheatAddCbaCode("32000300 0012", "");
    // A seed counts only as the first line. Here it becomes an entry that does nothing, and the
    // same text before and after it means the same byte write.
    gbaCheatAddCbaCode("9266FA6C 97BD", "");
    gbaCheatAddCbaCode("32000300 0012", "");
    EXPECT_THAT(types(), ElementsAre(0, cheat_type::Nothing, 0));
    EXPECT_EQ(entry(2).address, 0x02000300u);
}

TEST_F(CodeFormats, CodeBreakerLinesAfterTheSeedAreDeciphered) {
    gbaCheatAddCbaCode("9266FA6C 97BD", "");
    gbaCheatAddCbaCode("B76A68E5 FAB1", "");  // 102DFA10 0007: a master code
    EXPECT_THAT(types(), ElementsAre(cheat_type::Nothing, cheat_type::MasterCode));
    // The low 25 bits of 102DFA10 added to 0x08000000; as above, adding the line is enough to set
    // the hook.
    EXPECT_EQ(gbaCheatHookAddress, 0x082DFA10u);
    EXPECT_EQ(entry(1).value, 7u);
}

// The layout of a GameShark code file, with every count and length.
struct FileCheat {
    std::string name, note;
    // Eight hex digits each; two in a row make one code line, so an odd number leaves one over.
    std::vector<std::string> halves;
};
struct FileGame {
    std::string name;
    std::vector<FileCheat> cheats;
};

// Strings are written as a 32-bit length and then their characters, with no terminator, so a
// reader can find the next field only by getting every length before it right.
Bytes codeFile(const std::vector<FileGame>& games) {
    ByteWriter file;
    file.write<s32>(14);
    file.text("SharkPortCODES");
    file.zeros(12);
    file.write<s32>(games.size());
    for (const FileGame& game : games) {
        file.write<s32>(game.name.size());
        file.text(game.name);
        file.write<s32>(game.cheats.size());
        for (const FileCheat& cheat : game.cheats) {
            file.write<s32>(cheat.name.size());
            file.text(cheat.name);
            file.write<s32>(cheat.note.size());
            file.text(cheat.note);
            file.zeros(4);
            // Counts halves, not lines: a cheat of one line has 2 here.
            file.write<s32>(cheat.halves.size());
            for (const std::string& half : cheat.halves) {
                file.zeros(4);
                file.text(half, 8);
            }
        }
    }
    return file.take();
}

TEST_F(CodeFormats, ACodeFileImportsTheChosenGamePastTheNotesOfEarlierOnes) {
    const std::string line = enciphered(0x02000100, 0x7F);
    ScratchFolder folder;
    const Path path = folder.write(
        "codes.spc",
        codeFile({{"First", {{"Unused", "a note that earlier games may have", {line.substr(0, 8), line.substr(8)}}}},
                  {"Second",
                   {{"Lives", "", {line.substr(0, 8), line.substr(8), line.substr(0, 8)}},
                    {std::string(40, 'N'), "", {line.substr(0, 8), line.substr(8)}}}}}));

    const auto games = gbaCheatReadCodeFile(path);
    ASSERT_TRUE(games);
    EXPECT_EQ((*games)[1].name, "Second");

    // Games are numbered from 0. To reach the second, the reader has to step over the first one's
    // cheat, including its note; ignoring the note's length would put every later field in the
    // wrong place.
    gbaCheatImportCodeFile(path, 1, false);
    ASSERT_EQ(gbaCheatCount, 2);  // the odd half is left out
    EXPECT_STREQ(entry(0).description.data(), "Lives");
    // A name of 40 characters is cut to 31.
    EXPECT_EQ(std::string(entry(1).description.data()), std::string(31, 'N'));
    EXPECT_EQ(entry(0).address, 0x02000100u);

    // Index 2 is one past the last game: nothing is added and no message appears.
    gbaCheatImportCodeFile(path, 2, false);
    EXPECT_EQ(gbaCheatCount, 2);
    EXPECT_THAT(headlessHost.errors, IsEmpty());
}

TEST_F(CodeFormats, ACodeFileWithAWildLengthOrAnotherTagIsRefused) {
    ScratchFolder folder;
    Bytes wild = codeFile({{"Game", {{"Cheat", "", {"00000000", "00000000"}}}}});
    // The tag's length (4 bytes), the tag (14), the zeros (12) and the game count (4) come first,
    // so the name's length lies at 34. The number is so close to the top of s32 that adding a file
    // position above 15 would overflow, which a bounds check has to withstand.
    storeLe<s32>(wild.data() + 34, 0x7FFFFFF0);  // the first game's name
    Bytes untagged = codeFile({});
    // Offset 4 is the first letter of the tag, just after its length. The file has no games and is
    // otherwise well formed, so only the tag can be the reason for refusal.
    untagged[4] = 'X';
    for (const Bytes& bytes : {wild, untagged}) {
        headlessHost.errors.clear();
        EXPECT_FALSE(gbaCheatReadCodeFile(folder.write("codes.spc", bytes)));
        EXPECT_THAT(headlessHost.errors, ElementsAre(HasSubstr("Unsupported code file")));
    }
}

}  // namespace
