// The stub as a debugger meets it: bytes in, bytes out, through hooks that stand in for the socket.

#include "gba/debug/packets.h"
#include "gba/debug/stub.h"
#include "gba/machine.h"
#include "gba/memory.h"
#include "processor/instruction.h"
#include "processor/slice.h"

#include <deque>
#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

struct FakeDebugger {
    std::string heard;
    std::deque<std::string> saying;
    bool gone = false;
    int closes = 0;  // of the connection, through the close hook
};

FakeDebugger debugger;

class StubTest : public AdvanceTest {
protected:
    void SetUp() override {
        AdvanceTest::SetUp();
        debugger = {};
        gbaDebugStubSendHook = [](std::string_view bytes) {
            debugger.heard += bytes;
            return true;
        };
        gbaDebugStubReceiveHook = [](std::span<char> buffer) -> std::optional<size_t> {
            if (debugger.saying.empty())
                return debugger.gone ? std::nullopt : std::optional<size_t>(0);
            std::string& next = debugger.saying.front();
            const size_t count = std::min(next.size(), buffer.size());
            std::copy_n(next.begin(), count, buffer.begin());
            next.erase(0, count);
            if (next.empty())
                debugger.saying.pop_front();
            return count;
        };
        gbaDebugStubCloseHook = [] { ++debugger.closes; };
        emulationActive = true;
        gbaDebuggerStopped = true;
    }

    void TearDown() override {
        gbaDebugStubCloseHook = nullptr;
        gbaDebugStubEndSession();
        emulationActive = false;
        AdvanceTest::TearDown();
    }

    // What the stub says back to the bytes, in one pass of serving.
    static std::string say(const std::string& bytes) {
        debugger.heard.clear();
        debugger.saying.push_back(bytes);
        do
            gbaDebugStubServe();
        while (!debugger.saying.empty() && gbaDebuggerStopped);
        return debugger.heard;
    }

    static std::string ask(const std::string& packet) {
        const std::string reply = say(framePacket(packet));
        return reply.starts_with("+$") ? reply.substr(2, reply.size() - 5) : "no reply: " + reply;
    }
};

TEST_F(StubTest, AnswersRequests) {
    gbaPoke<u32>(kIram, 0x11223344);
    const struct {
        std::string request, reply;
    } cases[] = {
        {"?", "S05"},
        {"Hg0", "OK"},
        {"qSupported:multiprocess+", ""},
        {"vMustReplyEmpty", ""},
        {"m3000000,4", "44332211"},
        {"m3000000,1fd", "44332211" + std::string(2 * 0x1F9, '0')},  // the longest read that fits a packet
        {"m3000000,1fe", "E01"},
        {"m3000000", "E01"},
        {"mzz,4", "E01"},
        {"M3000000,2:zz00", "E01"},
        {"M3000000,3:aabb", "E01"},
        {"M3000000,1:aa", "OK"},
        {"m3000000,2", "aa33"},
        {"X3000001,2:}\x03q", "OK"},  // '}' announces a byte XORed with 0x20
        {"m3000000,4", "aa237111"},
        {"X3000000,1:}", "E01"},
        {"M1000000,1:5a", "E01"},       // no memory there: nothing is written
        {"Xffffff,2:\x01\x02", "E01"},  // its second byte has none
        {"m1000000,4", "00000000"},
        {"Z2,203fffe,4", "E01"},
        {"Z2,4000000,2", "E01"},
        {"Z0,8000000,4", ""},  // GDB then plants breakpoint instructions itself
        {"Pzz=0", "E01"},
        {"P1a=00000000", "E01"},
        {"P3=0102030405", "E01"},
        {"P3=78563412", "OK"},
        {"G00", ""},
    };
    for (const auto& [request, reply] : cases)
        EXPECT_EQ(ask(request), reply) << request;
    EXPECT_EQ(reg(3), 0x12345678u);
}

TEST_F(StubTest, ReadsAllRegistersWithTheNextInstructionAsPc) {
    const std::string all = ask("g");
    ASSERT_EQ(all.size(), 336u);
    EXPECT_EQ(all.substr(15 * 8, 8), "00000008");  // 0x08000000, least significant byte first
    EXPECT_EQ(all.substr(16 * 8, 200), std::string(200, '0'));
}

TEST_F(StubTest, TakesPacketsFromAByteStream) {
    EXPECT_EQ(say("+$?#3f"), "+$S05#b8");           // today's GDB sends its first packet behind its acknowledgement
    EXPECT_EQ(say("$?#3"), "");                     // half a packet waits for the rest
    EXPECT_EQ(say("f$Hg0#df"), "+$S05#b8+$OK#9a");  // and two may come at once
    EXPECT_EQ(say("$?#00"), "-");                   // a damaged packet is asked for again
    EXPECT_EQ(say("-"), "$OK#9a");                  // and a damaged reply is sent again
    EXPECT_EQ(say(framePacket("M3000000,3e8:" + std::string(2000, '1'))), "+" + framePacket("E01"));  // too long
    EXPECT_EQ(gbaPeek<u8>(kIram), 0u);
}

TEST_F(StubTest, MovesTheProgramCounterAndSteps) {
    std::vector<u32> program(0x42, kArmLoop);
    program[0x40] = 0xE3A030AB;  // mov r3, #0xAB
    startProgram(program);
    gbaDebuggerStopped = true;
    EXPECT_EQ(ask("Pf=00010008"), "OK");
    const std::string stop = ask("s");
    EXPECT_EQ(reg(3), 0xABu);
    EXPECT_THAT(stop, StartsWith("T05"));
    EXPECT_THAT(stop, HasSubstr(";0f:04010008;"));
    EXPECT_THAT(say(framePacket("e8000104,8000108")), StartsWith("+$OK#9a$T05"));
}

// GDB writes the status register as its register 25; 16 to 24 are floating-point registers that the ARM7 lacks.
TEST_F(StubTest, WritesTheStatusRegisterThroughAModeChange) {
    const u32 systemStack = reg(arm::SP);
    EXPECT_EQ(ask("P19=d2000000"), "OK");  // IRQ mode, interrupts off
    EXPECT_EQ(armCurrentMode, arm::IrqMode);
    EXPECT_NE(reg(arm::SP), systemStack);
    EXPECT_THAT(ask("g").substr(328), "d2000000");
    EXPECT_EQ(ask("P19=1f000000"), "OK");
    EXPECT_EQ(reg(arm::SP), systemStack);

    const auto bank = armRegisterFile;
    EXPECT_EQ(ask("P10=ffffffff"), "OK");
    EXPECT_EQ(ask("P18=ffffffff"), "OK");
    EXPECT_EQ(armRegisterFile, bank);
    EXPECT_EQ(ask("P19=15000000"), "E01");  // no such mode
}

TEST_F(StubTest, WriteWatchProtectsBytesUntilTheDebuggerLeaves) {
    EXPECT_EQ(ask("Z2,2000000,4"), "OK");
    gbaWriteWord(kWram, 0xDEADBEEF);
    gbaWriteByte(kWram + 4, 0x55);
    EXPECT_EQ(gbaPeek<u32>(kWram), 0u);
    EXPECT_EQ(gbaPeek<u8>(kWram + 4), 0x55u);
    EXPECT_EQ(ask("z2,2000000,4"), "OK");
    gbaWriteWord(kWram, 0xDEADBEEF);
    EXPECT_EQ(gbaPeek<u32>(kWram), 0xDEADBEEFu);

    EXPECT_EQ(ask("Z2,2000000,4"), "OK");
    EXPECT_EQ(say(framePacket("D")), "+$OK#9a");
    EXPECT_FALSE(gbaDebuggerStopped);
    gbaWriteWord(kWram, 1);
    EXPECT_EQ(gbaPeek<u32>(kWram), 1u);
}

TEST_F(StubTest, ContinuesUntilABreakpointAndThenReportsIt) {
    startProgram({0xE3A030AB, 0xE1200070, kArmLoop});  // mov r3, #0xAB; bkpt; b .
    gbaDebuggerStopped = true;
    EXPECT_EQ(say(framePacket("c")), "+");
    EXPECT_FALSE(gbaDebuggerStopped);
    gbaRunCycles(1000);
    ASSERT_TRUE(gbaDebuggerStopped);
    EXPECT_EQ(reg(3), 0xABu);
    const std::string stop = say("");
    EXPECT_THAT(stop, StartsWith("$T05"));
    EXPECT_THAT(stop, HasSubstr(";0f:04000008;"));  // the breakpoint itself, which GDB will take out
}

TEST_F(StubTest, KillStopsTheGame) {
    EXPECT_EQ(say(framePacket("k")), "+$OK#9a");
    EXPECT_FALSE(emulationActive);
    EXPECT_FALSE(gbaDebuggerStopped);
}

TEST_F(StubTest, LosingTheDebuggerFreesTheGameAndItsWatchesAndClosesTheConnection) {
    EXPECT_EQ(ask("Z2,3000000,2"), "OK");
    debugger.gone = true;
    testing::internal::CaptureStderr();
    gbaDebugStubServe();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "GDB connection lost\n");
    EXPECT_EQ(debugger.closes, 1);
    EXPECT_FALSE(gbaDebuggerStopped);
    gbaWriteHalf(kIram, 0x1234);
    EXPECT_EQ(gbaPeek<u16>(kIram), 0x1234u);

    gbaDebugStubServe();  // nothing is left to lose
    EXPECT_EQ(debugger.closes, 1);
}

// What arrives is outside input: damaged, cut, overlong or nonsensical packets get refusals, never a crash.
TEST_F(StubTest, SurvivesGarbage) {
    const std::string letters = "mMXPZzgHq?se";
    const std::string alphabet = "0123456789abcdef,:=#$}-+xyz";
    for (u32 seed = 1; seed <= 3000; ++seed) {
        const Bytes noise = randomBytes(64, seed);
        std::string text(1, letters[noise[0] % letters.size()]);
        for (size_t i = 1; i < 1u + noise[1] % 60; ++i)
            text += noise[2] % 4 == 0 ? static_cast<char>(noise[i]) : alphabet[noise[i] % alphabet.size()];
        if (noise[3] % 8 == 0)
            text += std::string(noise[4] * 8, '1');
        std::string bytes = framePacket(text);
        if (noise[5] % 5 == 0)
            bytes.resize(noise[6] % bytes.size());
        gbaDebuggerStopped = true;
        say(bytes);
    }
    gbaDebuggerStopped = true;
    EXPECT_THAT(say("+" + framePacket("?")), StartsWith("+$S"));  // still serving
}

}  // namespace
