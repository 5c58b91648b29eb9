/*
 * Applies small IPS patches to eight dots, once in a buffer that may grow and once in a fixed
 * span.
 */
#include "common/ips_patch.h"

#include "common/text.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(IpsPatch, RecordsApplyAsFarAsTheyGo) {
    // A record is a three-byte offset, a two-byte length and the data, high byte first; length 0
    // announces a two-byte count and a fill byte instead.
    const struct {
        const char* what;
        std::string patch;
        std::string result;
    } cases[] = {
        {"data", "PATCH\0\0\1\0\2xyEOF"s, ".xy....."},
        {"run", "PATCH\0\0\2\0\0\0\4zEOF"s, "..zzzz.."},
        {"nothing after the end", "PATCHEOF\0\0\0\0\1x"s, "........"},
        {"wrong magic", "PATCX\0\0\0\0\1xEOF"s, "........"},
        {"cut in the data", "PATCH\0\0\0\0\1x\0\0\4\0\3yy"s, "x...yy.."},
        {"cut before the fill byte", "PATCH\0\0\0\0\0\0\4"s, "........"},
        {"ends at the end", "PATCH\0\0\7\0\1xEOF"s, ".......x" + std::string(8, 0)},
        {"eightfold", "PATCH\0\0\76\0\1xEOF"s, "........" + std::string(54, 0) + "x\0"s},
    };
    const ScratchFolder folder;
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.what);
        const Path patch = folder.write("game.ips", expected.patch);

        // The buffer doubles while a record's end reaches its size: offset 62 (octal 76) takes it
        // from 8 to 64.
        Bytes growing(8, '.');
        applyIpsPatch(patch, growing);
        EXPECT_EQ(asText(growing), expected.result);

        Bytes fixed(8, '.');
        applyIpsPatch(patch, std::span(fixed));
        EXPECT_EQ(asText(fixed), expected.result.substr(0, 8));
    }
}

}  // namespace
