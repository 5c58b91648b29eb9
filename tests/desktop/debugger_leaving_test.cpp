// A real debugger in the window through Tools > GDB: once it has gone, however it went, the window lets go of its
// connection, the menu offers a new one, and the next debugger comes in through it.
#include "common/file_descriptor.h"
#include "desktop/desktop_fixture.h"

#include <csignal>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using testing::HasSubstr;

// From the kernel's table of the machine's TCP sockets, which needs no tool: for each socket on the local port, the
// bytes that its owner has yet to read.
std::vector<int> unreadOnLocalPort(u16 port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the headings
    std::vector<int> found;
    while (std::getline(table, line)) {
        unsigned localPort = 0;
        unsigned unread = 0;
        if (std::sscanf(line.c_str(), " %*d: %*[0-9A-F]:%x %*[0-9A-F]:%*x %*x %*x:%x", &localPort, &unread) == 2 &&
            localPort == port)
            found.push_back(int(unread));
    }
    return found;
}

// Free now, on every interface, as the port dialog wants it. Below the range that the system hands out by itself, so
// that no other program's connection takes it while the test lets it go and waits on it again.
u16 freePort() {
    constexpr int kFirst = 20'000;
    constexpr int kCount = 12'000;
    for (int attempt = 0, start = int(::getpid()) % kCount; attempt < kCount; ++attempt) {
        const u16 port = kFirst + (start + attempt) % kCount;
        const FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        if (bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return port;
    }
    return 0;
}

// gdb-multiarch in batch mode, on a script of its own.
struct Debugger {
    Debugger(const std::string& script, u16 port) {
        std::string text = script;
        text.replace(text.find("PORT"), 4, std::to_string(port));
        folder.write("session.gdb", text);
        process.emplace(Strings{"gdb-multiarch", "-q", "-batch", "-nx", "-iex", "set osabi none", "-x", "session.gdb"},
                        folder.path());
    }

    std::string said() const { return std::string(asText(folder.read("gdb-multiarch.log"))); }

    ScratchFolder folder;
    std::optional<ChildProcess> process;
};

enum class Leaving { Disconnecting, InterruptedTwiceWhileRunning, Quitting };

class DebuggerLeaving : public DesktopFixture, public testing::WithParamInterface<Leaving> {
protected:
    // Tools > GDB, opened by keys, on its first item that is offered: the keyboard passes over the others.
    testing::AssertionResult openDebuggerMenu() const {
        constexpr int kItemsAboveIt = 9;  // the eight viewers and Next frame
        if (auto opened = openMenus({{"alt+t", "Tools"}}); !opened)
            return opened;
        for (int item = 0; item < kItemsAboveIt; ++item)
            press("Down");
        return openMenus({{"Right", "GDB"}});
    }

    // A title of the active window, for a failure.
    testing::AssertionResult whenActive(const std::string& title) const {
        if (!desktop.waitForActiveWindow(title).empty())
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "no " << title << " but " << desktop.xdotool("getactivewindow getwindowname");
    }

    // "Wait for connection..." from the menu, on the port; fails when the menu did not offer it first.
    testing::AssertionResult waitForConnection(u16 port) const {
        if (auto opened = openDebuggerMenu(); !opened)
            return opened;
        press("Return");
        if (auto asked = whenActive("^GDB connection$"); !asked)
            return asked;
        press("ctrl+a");
        desktop.xdotool("type " + std::to_string(port));
        press("Return");
        return whenActive("^Waiting\\.\\.\\.$");
    }

    // The window holds no socket on the port: no connection left half open, and nobody listening.
    bool portLetGo(u16 port) const {
        return waitUntil([&] { return unreadOnLocalPort(port).empty(); });
    }

    // Up from the first offered item goes round to the last one: when that is "Load and wait...", neither
    // "Break into GDB" nor "Disconnect" is offered. It opens the chooser of a game, which is left at once.
    testing::AssertionResult menuOffersNoConnectionToEnd() const {
        if (auto opened = openDebuggerMenu(); !opened)
            return opened;
        press("Up Return");
        if (auto chooser = whenActive("^Select ROM$"); !chooser)
            return chooser;
        press("Escape");
        return whenActive("^Tamberlin");
    }

    std::string log() const { return std::string(asText(program.folder.read("tamberlin.log"))); }
};

// The first debugger holds the game when it hangs up, and only the stub's serving can notice. Or it has let the game
// run, is interrupted twice by its user while the game pays no heed, and gives up on it; or it quits, which kills the
// game first, so that nothing runs at all: only the watch can notice those.
TEST_P(DebuggerLeaving, TheNextDebuggerComesInThroughTheMenu) {
    launch({});
    const u16 port = freePort();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(waitForConnection(port));

    if (GetParam() != Leaving::InterruptedTwiceWhileRunning) {
        const bool disconnects = GetParam() == Leaving::Disconnecting;
        Debugger first(disconnects ? "target remote 127.0.0.1:PORT\nprint/x $pc\ndisconnect\n"
                                   : "target remote 127.0.0.1:PORT\nprint/x $pc\n",
                       port);
        EXPECT_EQ(first.process->waitForExit(), 0) << first.said();
        EXPECT_THAT(first.said(), HasSubstr("$1 = 0x0\n"));
    } else {
        // Its trace of the protocol shows when the stub has taken the continue, and so let the game go.
        Debugger first("set debug remote 1\ntarget remote 127.0.0.1:PORT\ncontinue\n", port);
        ASSERT_TRUE(waitUntil([&] { return first.said().find("$c#63\n[remote] Received Ack") != std::string::npos; }))
            << first.said();
        first.process->signal(SIGINT);  // sends the interrupt, which the running game leaves unread
        ASSERT_TRUE(waitUntil([&] { return std::ranges::count(unreadOnLocalPort(port), 1) == 1; }));
        first.process->signal(SIGINT);  // and answers yes to "Stop debugging it?"
        first.process->waitForExit();
        EXPECT_THAT(first.said(), HasSubstr("Disconnected from target."));
    }
    EXPECT_TRUE(portLetGo(port));
    EXPECT_THAT(log(), HasSubstr("GDB connection lost\n"));
    EXPECT_TRUE(menuOffersNoConnectionToEnd());

    ASSERT_TRUE(waitForConnection(port));  // the same port, free again
    Debugger second("target remote 127.0.0.1:PORT\nprint/x $pc\ndetach\n", port);
    EXPECT_EQ(second.process->waitForExit(), 0) << second.said();
    EXPECT_THAT(second.said(), HasSubstr("$1 = 0x0\n"));
    EXPECT_THAT(second.said(), HasSubstr("detached"));
    EXPECT_TRUE(portLetGo(port)) << "after a detach too";
    EXPECT_TRUE(menuOffersNoConnectionToEnd());
    exitByKey();
}

std::string nameOf(const testing::TestParamInfo<Leaving>& info) {
    constexpr const char* kNames[] = {"WhileItHoldsTheGame", "WhileTheGameRuns", "AfterKillingTheGame"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Debugger, DebuggerLeaving,
                         testing::Values(Leaving::Disconnecting, Leaving::InterruptedTwiceWhileRunning,
                                         Leaving::Quitting),
                         nameOf);

}  // namespace
