// tmb-headless --gdb ends when its debugger leaves while the game runs, however the debugger goes: the stub reads
// nothing then, so what the debugger sent after its continue still waits unread in the socket.

#include "common/file_descriptor.h"
#include "common/text.h"
#include "support/desktop.h"
#include "support/loopback.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <arpa/inet.h>
#include <chrono>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <regex>
#include <sys/socket.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

enum class Leaving { AtOnce, AfterAFlood, AfterAFloodWithTheAcknowledgementUnread };

// Until the send buffer is full: the stub's side holds all it can, and the rest waits on this side.
size_t flood(const FileDescriptor& socket) {
    const std::string bytes(64 * 1024, 'x');
    size_t sent = 0;
    for (;;) {
        const ssize_t count = send(socket.get(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (count <= 0)
            return sent;
        sent += count;
    }
}

class GdbLeaving : public testing::TestWithParam<Leaving> {
protected:
    // The port that the stub names once it listens.
    u16 portOfStub() const {
        const std::regex listening("port ([0-9]+)");
        std::smatch match;
        for (int tries = 0; tries < 1000; ++tries) {
            const std::string log(asText(folder.read("tmb-headless.log")));
            if (std::regex_search(log, match, listening))
                return static_cast<u16>(std::stoi(match[1]));
            std::this_thread::sleep_for(10ms);
        }
        return 0;
    }

    ScratchFolder folder;
};

TEST_P(GdbLeaving, TheDriverEndsSoonAfterItsDebuggerLeavesARunningGame) {
    ChildProcess driver({builtFile("tmb-headless").string(), cartridgePath("stopwatch.gba").string(), "--gdb", "0"},
                        folder.path());
    const u16 port = portOfStub();
    ASSERT_NE(port, 0);
    FileDescriptor debugger = connectToLoopback(port);
    const std::string_view proceed = "+$c#63";
    ASSERT_EQ(send(debugger.get(), proceed.data(), proceed.size(), MSG_NOSIGNAL), ssize_t(proceed.size()));

    // The stub's '+' for the continue: the game runs from then on.
    pollfd answered{debugger.get(), POLLIN, 0};
    ASSERT_EQ(poll(&answered, 1, 10'000), 1);
    char acknowledgement = 0;
    const int peekOnly = GetParam() == Leaving::AfterAFloodWithTheAcknowledgementUnread ? MSG_PEEK : 0;
    ASSERT_EQ(recv(debugger.get(), &acknowledgement, 1, peekOnly), 1);
    EXPECT_EQ(acknowledgement, '+');

    if (GetParam() != Leaving::AtOnce) {
        EXPECT_GT(flood(debugger), 0u);
    }
    debugger.close();
    const auto left = std::chrono::steady_clock::now();
    const std::optional<int> status = driver.waitForExit();
    const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - left);

    ASSERT_EQ(status, 0);
    EXPECT_LT(took, 10s) << "a generous bound, for a busy machine";
    RecordProperty("secondsToEnd", formatText("%.3f", took.count()));
    std::printf("ended %.3f s after its debugger left\n", took.count());
    const std::string log(asText(folder.read("tmb-headless.log")));
    EXPECT_THAT(log, HasSubstr("GDB connection lost\n"));
    EXPECT_THAT(log, testing::ContainsRegex("frames=[1-9]"));
}

std::string nameOf(const testing::TestParamInfo<Leaving>& info) {
    constexpr const char* kNames[] = {"AtOnce", "AfterAFlood", "AfterAFloodWithTheAcknowledgementUnread"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Debugger, GdbLeaving,
                         testing::Values(Leaving::AtOnce, Leaving::AfterAFlood,
                                         Leaving::AfterAFloodWithTheAcknowledgementUnread),
                         nameOf);

}  // namespace
