// A real debugger against tmb-headless --gdb: it loads the program, breaks in ARM and THUMB code, steps, reads and
// writes, and leaves; the program must end just as it does when nobody looks.

#include "support/scratch_folder.h"
#include "support/tools.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// mixArm runs from IWRAM, which the start-up code fills: its breakpoint is planted once main runs.
constexpr const char* kSession = R"(set pagination off
set confirm off
target remote 127.0.0.1:PORT
load
break main
continue
break mixArm
break mixThumb
continue
print $pc == (int)mixArm
stepi
print (int)$pc - (int)mixArm
continue
print $pc == (int)mixThumb
print/x $cpsr & 0x20
print rounds
set $cpsr = $cpsr | 0x80
print/x $cpsr & 0x80
set $cpsr = $cpsr & ~0x80
delete
break finish
continue
print/x result.checksum
print result.phase
detach
)";

class GdbSession : public testing::Test {
protected:
    std::string headless(const std::string& arguments) {
        return shellQuoted(builtFile("tmb-headless")) + ' ' + shellQuoted(cartridgePath("debuggee.elf")) + ' ' +
               arguments;
    }

    ScratchFolder folder;
};

TEST_F(GdbSession, DebuggedProgramEndsAsAnUndisturbedOne) {
    folder.write("session.gdb", std::string_view(kSession));
    const std::string cd = "cd " + shellQuoted(folder.path()) + " && ";
    ASSERT_EQ(runCommand(cd + headless("--frames 60 --dump 2000000:10:alone.bin")).status, 0);

    // Port 0 takes any free port; the stub says which.
    const CommandResult session = runCommand(
        cd + "(" + headless("--gdb 0 --dump 2000000:10:debugged.bin") +
        " 2>stub.txt & echo $! >pid) && for i in $(seq 200); do port=$(grep -o 'port [0-9]*' stub.txt | cut -d' ' "
        "-f2); [ -n \"$port\" ] && break; sleep 0.05; done && sed \"s/PORT/$port/\" session.gdb >run.gdb && "
        "timeout 60 gdb-multiarch -q -batch -nx -iex 'set osabi none' -x run.gdb " +
        shellQuoted(cartridgePath("debuggee.elf")) +
        " 2>&1; for i in $(seq 200); do kill -0 $(cat pid) 2>/dev/null || break; sleep 0.05; done; "
        "kill $(cat pid) 2>/dev/null");  // a stub that no debugger reached would wait for ever
    const std::string& out = session.output;
    EXPECT_THAT(out, HasSubstr("Breakpoint 2, mixArm (checksum=1, round=round@entry=0)"));
    EXPECT_THAT(out, HasSubstr("$1 = 1\n"));
    EXPECT_THAT(out, HasSubstr("$2 = 4\n"));  // one ARM instruction on
    EXPECT_THAT(out, HasSubstr("Breakpoint 3, mixThumb (checksum=32, round=round@entry=0)"));
    EXPECT_THAT(out, HasSubstr("$3 = 1\n"));
    EXPECT_THAT(out, HasSubstr("$4 = 0x20\n"));  // in THUMB state
    EXPECT_THAT(out, HasSubstr("$5 = 8\n"));
    EXPECT_THAT(out, HasSubstr("$6 = 0x80\n"));
    EXPECT_THAT(out, HasSubstr("Breakpoint 4, finish ()"));
    EXPECT_THAT(out, HasSubstr("$8 = DONE\n"));
    EXPECT_THAT(out, HasSubstr("detached"));

    const auto alone = folder.read("alone.bin");
    const auto debugged = folder.read("debugged.bin");
    ASSERT_EQ(alone.size(), 16u);
    EXPECT_EQ(debugged, alone);  // the checksum, and every cycle it took
}

}  // namespace
