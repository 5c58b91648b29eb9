// The search that narrows a game's RAM down to the places that hold a value.
#include "common/memory_search.h"

#include <gmock/gmock.h>

namespace {

// Registers two zeroed blocks with the global search, work as blocks[0] and internal as blocks[1].
// The search reads the vectors' memory in place, as the tests' later writes show, so neither may
// be resized before the release.
class MemorySearch : public testing::Test {
protected:
    MemorySearch() {
        memorySearchAddBlock(0x02000000, work);
        memorySearchAddBlock(0x03000000, internal);
        memorySearchStart();
    }
    ~MemorySearch() override { memorySearchRelease(); }

    std::vector<u8> work = std::vector<u8>(0x40000);
    std::vector<u8> internal = std::vector<u8>(0x8000);
};

TEST_F(MemorySearch, AStartMakesEveryUnitACandidate) {
    // 0x40000 + 0x8000 = 294912 bytes, so half as many halfwords and a quarter as many words.
    EXPECT_EQ(memorySearchCountCandidates(0), 294912);
    EXPECT_EQ(memorySearchCountCandidates(1), 147456);
    EXPECT_EQ(memorySearchCountCandidates(2), 73728);
    EXPECT_EQ(memorySearchCountCandidates(7), 294912);  // an unknown size searches bytes
}

TEST_F(MemorySearch, SignedAndUnsignedComparesDisagreeAboutTheTopBit) {
    for (const auto& [isSigned, kept] : {std::pair(false, 0), {true, 1}}) {
        // Brings back the candidates that the round before dropped.
        memorySearchStart();
        work[0] = 0x10, work[1] = 0xF0;
        memorySearchUpdateSaved();
        // Unsigned, 0xF0 to 0x10 falls from 240 to 16; signed, it rises from -16 to 16. 0x10 to
        // 0x20 rises either way.
        work[0] = 0x20, work[1] = 0x10;
        memorySearchCompareSaved(int(SearchCompare::Greater), 0, isSigned);
        EXPECT_TRUE(memorySearch.blocks[0].isCandidate(0));
        EXPECT_EQ(memorySearch.blocks[0].isCandidate(1), kept == 1) << isSigned;
        EXPECT_EQ(memorySearchCountCandidates(0), 1 + kept);
    }
}

TEST_F(MemorySearch, AValueIsComparedInAllItsBits) {
    // The low 16 bits of 0x20000 are zero, so a compare cut to a halfword would keep every
    // candidate here.
    work[0] = 0x00, work[1] = 0x00;
    memorySearchCompareValue(int(SearchCompare::Equal), 1, false, 0x20000);
    EXPECT_EQ(memorySearchCountCandidates(1), 0);
}

TEST_F(MemorySearch, ADroppedWordTakesAllItsBytes) {
    work[4] = 1;
    memorySearchCompareValue(int(SearchCompare::Equal), 2, false, 0);
    EXPECT_EQ(memorySearchCountCandidates(2), 73727);
    for (u32 byte = 4; byte < 8; ++byte)
        EXPECT_FALSE(memorySearch.blocks[0].isCandidate(byte));
    EXPECT_EQ(memorySearchCountCandidates(0), 294908);
}

TEST_F(MemorySearch, AnUpdateMovesTheSavedValuesWithoutTouchingCandidates) {
    internal[8] = 5;
    memorySearchCompareSaved(int(SearchCompare::NotEqual), 0, false);
    EXPECT_EQ(memorySearchCountCandidates(0), 1);
    // The saved value becomes 5. Without this, the Equal below would compare 5 with the old 0 and
    // drop the last candidate.
    memorySearchUpdateSaved();
    EXPECT_EQ(memorySearchCountCandidates(0), 1);
    memorySearchCompareSaved(int(SearchCompare::Equal), 0, false);
    EXPECT_EQ(memorySearchCountCandidates(0), 1);
    internal[8] = 4;
    memorySearchCompareSaved(int(SearchCompare::Less), 0, false);
    EXPECT_TRUE(memorySearch.blocks[1].isCandidate(8));

    memorySearchCompareValue(6, 0, false, 99);  // no such compare
    EXPECT_EQ(memorySearchCountCandidates(0), 1);
}

}  // namespace
