// The stub on a real connection: a debugger that has gone, whichever way it went, takes its connection with it, and
// its port is free for the next one.

#include "gba/debug/sockets.h"
#include "gba/debug/stub.h"
#include "gba/machine.h"
#include "support/loopback.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

// Reads what the stub says until its end closes: false when it stays open.
bool endOfStreamComes(const FileDescriptor& socket) {
    constexpr int kGenerousMs = 10'000;
    for (;;) {
        pollfd watch{socket.get(), POLLIN, 0};
        char byte = 0;
        if (poll(&watch, 1, kGenerousMs) != 1)
            return false;
        if (const ssize_t count = recv(socket.get(), &byte, 1, 0); count <= 0)
            return count == 0;
    }
}

struct Leaving {
    const char* how;
    std::string_view lastWords;  // before it hangs up
};

class DebuggerSockets : public AdvanceTest, public testing::WithParamInterface<Leaving> {
protected:
    void SetUp() override {
        AdvanceTest::SetUp();
        emulationActive = true;
        gbaDebugStubInstallSockets();
    }

    void TearDown() override {
        gbaDebugStubCloseSockets();
        emulationActive = false;
        AdvanceTest::TearDown();
    }

    // As the window does: the stub is served while it holds the game, and the connection watched while it does not.
    static void serveUntilTheConnectionCloses() {
        for (int pass = 0; pass < 100 && gbaDebugStubSocket; ++pass) {
            waitUntilReadable(gbaDebugStubSocket);  // what the debugger said, and then its close
            if (gbaDebuggerStopped)
                gbaDebugStubServe();
            else
                gbaDebugStubWatchConnection();
        }
    }
};

TEST_P(DebuggerSockets, ADebuggerThatHasGoneLeavesNoConnectionBehind) {
    DebuggerListener listener = listenForDebugger(0, Reach::ThisMachine);
    ASSERT_TRUE(listener.socket);
    const u16 port = listener.port;
    const FileDescriptor debugger = connectToLoopback(port);
    FileDescriptor connection = waitForDebugger(listener);
    ASSERT_TRUE(connection);
    gbaDebugStubAttach(std::move(listener), std::move(connection));

    const std::string_view words = GetParam().lastWords;
    ASSERT_EQ(send(debugger.get(), words.data(), words.size(), MSG_NOSIGNAL), ssize_t(words.size()));
    shutdown(debugger.get(), SHUT_WR);  // gone, as far as the stub can tell; this end still hears what it does
    testing::internal::CaptureStderr();
    serveUntilTheConnectionCloses();
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(gbaDebugStubSocket);
    EXPECT_FALSE(gbaDebugStubListenSocket);
    EXPECT_FALSE(gbaDebuggerStopped);
    EXPECT_FALSE(gbaDebugStubReplyPending);
    EXPECT_THAT(said, testing::EndsWith("GDB connection lost\nClosing remote socket\nClosing listen socket\n"));
    EXPECT_TRUE(endOfStreamComes(debugger));
    EXPECT_TRUE(listenForDebugger(port, Reach::ThisMachine).socket) << "the port is free for the next debugger";
}

std::string nameOf(const testing::TestParamInfo<Leaving>& info) {
    return info.param.how;
}

// The first goes while the stub serves it; the others go while the game runs, when only the watch can notice.
INSTANTIATE_TEST_SUITE_P(Debugger, DebuggerSockets,
                         testing::Values(Leaving{"WhileItHoldsTheGame", "+"}, Leaving{"AfterAContinue", "+$c#63"},
                                         Leaving{"AfterADetach", "+$D#44"}, Leaving{"AfterAKill", "+$k#6b"}),
                         nameOf);

}  // namespace
