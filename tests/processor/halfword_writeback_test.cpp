// A cartridge whose start-up code moves halfwords with post-indexed transfers that have the W bit set, run by the
// test driver to its end.

#include "common/little_endian.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// Each 0x124 above the last, as the cartridge writes them.
constexpr std::array<u16, 8> kTable{0x8001, 0x8125, 0x8249, 0x836D, 0x8491, 0x85B5, 0x86D9, 0x87FD};

TEST(HalfwordWriteBack, ACartridgeThatSetsWInPostIndexedStrhAndLdrhRunsToItsEnd) {
    const ScratchFolder folder;
    const CommandResult run = runCommand(
        "cd " + shellQuoted(folder.path()) + " && " + shellQuoted(builtFile("tmb-headless")) + ' ' +
        shellQuoted(cartridgePath("halfword_writeback.gba")) + " --frames 1 --registers --dump 2000000:44:ram");
    ASSERT_EQ(run.status, 0);

    // The symbol table says where the cartridge's last instruction, a branch to itself, stands.
    const CommandResult symbols =
        runCommand("arm-none-eabi-nm " + shellQuoted(cartridgePath("halfword_writeback.elf")) + " | grep ' finished$'");
    ASSERT_EQ(symbols.status, 0);
    EXPECT_THAT(run.output, HasSubstr("\npc=" + symbols.output.substr(0, 8) + '\n'));

    // The bases stand just past the halfwords that each moved, and the loads met every halfword.
    for (const char* line : {"r2=0200001e", "r4=0200002e", "r9=02000010", "r5=00008921", "r6=00008001", "r7=00041ff8",
                             "r8=000087fd", "r10=00041ff8"})
        EXPECT_THAT(run.output, HasSubstr(std::string("\n") + line + '\n'));

    const Bytes ram = folder.read("ram");
    ASSERT_EQ(ram.size(), 0x44u);
    for (size_t i = 0; i < kTable.size(); ++i) {
        const u16 upward = kTable[i], downward = kTable[kTable.size() - 1 - i];
        EXPECT_EQ(loadLe<u16>(&ram[2 * i]), upward) << "table " << i;
        EXPECT_EQ(loadLe<u16>(&ram[0x10 + 2 * i]), downward) << "copy " << i;
        EXPECT_EQ(loadLe<u16>(&ram[0x20 + 2 * i]), upward) << "back " << i;
        EXPECT_EQ(loadLe<u16>(&ram[0x30 + 2 * i]), downward) << "reversed " << i;
    }
    EXPECT_EQ(loadLe<u32>(&ram[0x40]), 0x454E4F44u);  // "DONE"
}

}  // namespace
