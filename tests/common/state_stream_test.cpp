/*
 * Checks two layers of saved state: gzip streams, which come back intact or are marked as damaged,
 * and fields that are staged while they are read and reach their variables at the commit.
 */
#include "common/state_stream.h"

#include "common/state_fields.h"
#include "support/tools.h"

#include <gtest/gtest.h>

namespace {

TEST(StateStream, ABlockHoldsAStreamThatFitsAndIsUntouchedByOneThatDoesNot) {
    const Bytes stream = randomBytes(1000, 1);
    Bytes block(1100);
    ASSERT_TRUE(memoryGzipWrite(block, stream));
    // Random bytes do not shrink, so 1100 of them with gzip's own overhead pass the block's 1100.
    EXPECT_FALSE(memoryGzipWrite(block, randomBytes(1100, 2)));

    const Inflated read = memoryGzipRead(block);
    EXPECT_TRUE(read.intact && read.bytes == stream);
    EXPECT_TRUE(memoryGzipRead(ByteView(block).first(500)).bytes.empty()) << "the stored length passes the block";
    block[500] ^= 1;
    EXPECT_FALSE(memoryGzipRead(block).intact);
}

TEST(StateStream, GzipMembersJoinUpToTheLimit) {
    const std::string packed = runCommand("printf one | gzip; printf two | gzip").output;
    // Six is exactly the length of both texts together.
    const Inflated whole = gzipDecompress(asBytes(packed), 6);
    EXPECT_TRUE(whole.intact);
    EXPECT_EQ(asText(whole.bytes), "onetwo");
    EXPECT_FALSE(gzipDecompress(asBytes(packed), 5).intact);
}

TEST(StateFields, NothingReachesTheVariablesBeforeTheCommit) {
    std::array<u16, 2> words{};
    bool flag = false;
    const StateFields fields{words, StateField::reserved(1), {flag, 4}};

    // The words are 0x0201 and 0x0403, 0xEE is reserved, and the flag's four bytes count as true
    // though the first is zero. Written again, the last two become 0 and 1.
    const Bytes stored{1, 2, 3, 4, 0xEE, 0, 0, 7, 0};
    ByteReader reader(stored);
    StagedState staged;
    readStateFields(fields, reader, staged);
    staged.set(words[0], 9);
    EXPECT_EQ(staged.get(words), (std::array<u16, 2>{9, 0x0403}));
    EXPECT_TRUE(reader.ok() && reader.atEnd() && words[1] == 0 && !flag);

    staged.commit();
    ByteWriter writer;
    writeStateFields(fields, writer);
    EXPECT_EQ(writer.data(), (Bytes{9, 0, 3, 4, 0, 1, 0, 0, 0}));
}

}  // namespace
