// tmb-headless from the outside, as scripts use it.

#include "common/little_endian.h"
#include "common/text.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <gmock/gmock.h>

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

class Driver : public testing::Test {
protected:
    // Runs in the scratch folder, and returns the messages together with the output.
    CommandResult drive(const std::string& arguments) {
        // The shell parses the arguments, so a test has to quote any that contain spaces or come
        // from a path. The redirection mixes error messages into the output that is compared.
        return runCommand("cd " + shellQuoted(folder.path()) + " && " + shellQuoted(builtFile("tmb-headless")) + ' ' +
                          arguments + " 2>&1");
    }

    // The words are written just as they lie in memory, which gives ARM opcodes on a little-endian
    // host.
    void writeProgram(std::initializer_list<u32> opcodes) {
        folder.write("game.gba", {reinterpret_cast<const u8*>(opcodes.begin()), 4 * opcodes.size()});
    }

    ScratchFolder folder;
    const std::string stopwatch = shellQuoted(cartridgePath("stopwatch.gba"));
};

TEST_F(Driver, RunsItsFramesAndPrintsWhatItWasAskedFor) {
    // The second instruction branches to itself, so the program counter stays at 08000004 however
    // many frames run.
    writeProgram({0xE3A030AB, 0xEAFFFFFE});  // mov r3, #0xAB; b .
    const CommandResult result = drive("game.gba --frames 2 --registers");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.output, ContainsRegex("^frames=2\nseconds=[0-9.]+\nspeed=[0-9.]+\nr0=00000000\n"));
    EXPECT_THAT(result.output, HasSubstr("\nr3=000000ab\n"));
    EXPECT_THAT(result.output, HasSubstr("\nr13=03007f00\nr14=00000000\npc=08000004\n"));
}

TEST_F(Driver, HoldsKeysFromTheirFrameOn) {
    // Frames count from 0, so two frames end before the keys of frame 2 are held. A held key reads
    // as 0: 0x3FF without 0x201 is 0x1FE. The entry for frame 4 replaces the earlier keys instead
    // of adding to them, hence 0x3F7 and not 0x1F6.
    for (const auto& [frames, keys] : {std::pair("2", 0x3FF), {"3", 0x1FE}, {"4", 0x1FE}, {"5", 0x3F7}}) {
        drive(stopwatch + " --keys 2:201,4:8 --dump 4000130:2:keys --frames " + frames);
        ASSERT_EQ(folder.read("keys").size(), 2u);
        EXPECT_EQ(loadLe<u16>(folder.read("keys").data()), keys) << frames;
    }
}

TEST_F(Driver, ARunThroughAStateEndsLikeAnUnbrokenOne) {
    EXPECT_EQ(drive(stopwatch + " --frames 9 --dump 2000000:8:whole --png whole.png").status, 0);
    EXPECT_EQ(drive(stopwatch + " --frames 4 --save-state half").status, 0);
    EXPECT_EQ(drive(stopwatch + " --frames 5 --load-state half --dump 0x2000000:8:rest --png rest.png").status, 0);
    // Fixed bytes come first, so that two runs that are wrong in the same way cannot pass. The
    // first word is the 9 frames, which the split run reaches as 4 + 5.
    EXPECT_THAT(folder.read("whole"), testing::ElementsAre(9, 0, 0, 0, 0x40, 0x49, 0x04, 0));
    EXPECT_EQ(folder.read("rest"), folder.read("whole"));
    EXPECT_EQ(folder.read("rest.png"), folder.read("whole.png"));
}

TEST_F(Driver, AppliesAPatch) {
    writeProgram({0xE3A030AB, 0xEAFFFFFE});
    // The record has a three-byte offset of 0, a two-byte length of 1 and the new byte. It
    // replaces the low byte of the first opcode, so the program loads 0xCD instead of 0xAB.
    folder.write("game.ips", Bytes{'P', 'A', 'T', 'C', 'H', 0, 0, 0, 0, 1, 0xCD, 'E', 'O', 'F'});
    EXPECT_THAT(drive("game.gba --frames 1 --patch game.ips --registers").output, HasSubstr("r3=000000cd"));
}

TEST_F(Driver, RunsAnEightBitImageOnTheChosenModel) {
    const std::string sums = shellQuoted(cartridgePath("sums.gb"));
    // With no frames run, these are the starting values of the registers, which differ between
    // models. The automatic choice gives this image the same ones as gb.
    for (const auto& [model, af] : {std::pair("auto", "a=01\nf=b0"),
                                    {"gb", "a=01\nf=b0"},
                                    {"cgb", "a=11\nf=80"},
                                    {"sgb", "a=01\nf=b0"},
                                    {"sgb2", "a=ff\nf=b0"},
                                    {"gba", "a=11\nf=00"}})
        EXPECT_THAT(drive(sums + " --frames 0 --registers --model " + model).output, HasSubstr(af)) << model;
    EXPECT_EQ(drive(sums + " --model other").status, 1);

    EXPECT_EQ(drive(sums + " --frames 20 --border --png border.png --serial sent").status, 0);
    EXPECT_EQ(runCommand("identify -format %wx%h " + shellQuoted(folder / "border.png")).output, "256x224");
    // The size is checked first because loadLe reads four bytes.
    ASSERT_GE(folder.read("sent").size(), 4u);
    EXPECT_EQ(loadLe<u32>(folder.read("sent").data()), 610u);  // the fifteenth Fibonacci number
}

TEST_F(Driver, AddsCodesOfEveryShapeToEitherMachine) {
    const std::string advance = shellQuoted(cartridgePath("cheat_target.gba"));
    const std::string gameBoy = shellQuoted(cartridgePath("cheat_target.gb"));
    // In 016300C1 the value is 63 and the address follows low byte first, as C100. In 5A1-34F the
    // new byte is 5A and the address 0134, which lies in the cartridge, so C101 can show it only
    // through the running program.
    for (const auto& [arguments, address, value] : {
             std::tuple<std::string, u32, u8>{advance + " --cheat 02000010:63", 0x2000010, 0x62},
             {advance + " --cheat 'D0000030 0063'", 0x2000010, 6},     // a key condition it does not know
             {advance + " --cheat '32000010 0063'", 0x2000010, 0x62},  // CodeBreaker
             {gameBoy + " --cheat 016300C1", 0xC100, 0x62},
             {gameBoy + " --cheat 5A1-34F", 0xC101, 0x5A},
         }) {
        const CommandResult result = drive(arguments + formatText(" --frames 3 --dump %x:1:byte", address));
        // A code with an unknown condition is no error: it has no effect on the byte, and the run
        // still succeeds. Only a malformed code, as below, stops the driver.
        EXPECT_EQ(result.status, 0) << arguments << result.output;
        ASSERT_EQ(folder.read("byte").size(), 1u);
        EXPECT_EQ(folder.read("byte")[0], value) << arguments;
    }
    const CommandResult wrong = drive(advance + " --cheat 02000010:6 --frames 1");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_THAT(wrong.output, HasSubstr("Invalid cheat code '02000010:6'"));
}

TEST_F(Driver, FailsWithAMessageOnAWrongOptionOrFile) {
    // The image itself is valid, so the rows that name it fail for their option and not for the
    // game. The leading --frames 1 keeps a row short if it is accepted by mistake.
    writeProgram({0xEAFFFFFE});
    folder.write("short.bin", "too short");
    for (const std::string arguments :
         {"", "missing.gba", "game.gba other.gba", "game.gba --fast", "game.gba --png", "game.gba --frames -1",
          "game.gba --frames 1x", "game.gba --keys 1", "game.gba --dump 0:4", "game.gba --flash-size 5",
          "game.gba --bios short.bin", "game.gba --patch short.bin", "game.gba --load-state missing",
          "game.gba --png no/folder", "game.gba --wav no/folder", "game.gba --dump 0:4:no/folder"}) {
        const CommandResult result = drive("--frames 1 " + arguments);
        EXPECT_EQ(result.status, 1) << arguments;
        // The prefix shows that the driver itself refused, since a message from the shell would
        // not carry it.
        EXPECT_THAT(result.output, HasSubstr("tmb-headless: ")) << arguments;
    }
}

}  // namespace
