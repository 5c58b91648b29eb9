#include "gba/debug/sockets.h"

#include "gba/debug/diagnostic.h"
#include "gba/debug/packets.h"
#include "gba/debug/stub.h"

#include <arpa/inet.h>
#include <cerrno>
#include <limits>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>

namespace {

constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

void switchOn(const FileDescriptor& socket, int level, int option) {
    const int on = 1;
    setsockopt(socket.get(), level, option, &on, sizeof on);
}

sockaddr_in addressOf(const FileDescriptor& socket, decltype(getsockname) whichEnd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    whichEnd(socket.get(), reinterpret_cast<sockaddr*>(&address), &size);
    return address;
}

bool bindTo(const FileDescriptor& socket, u16 port, Reach reach) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(reach == Reach::ThisMachine ? INADDR_LOOPBACK : INADDR_ANY);
    return bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool mayTryAgain() {
    return errno == EAGAIN || errno == EINTR;
}

// A debugger reads each reply before it asks again. One that lets the socket's buffer fill up counts as lost.
bool gbaDebugStubSend(std::string_view bytes) {
    return send(gbaDebugStubSocket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

std::optional<size_t> receiveFrom(const FileDescriptor& socket, std::span<char> buffer) {
    const ssize_t count = recv(socket.get(), buffer.data(), buffer.size(), 0);
    if (count > 0)
        return count;
    return count < 0 && mayTryAgain() ? std::optional<size_t>(0) : std::nullopt;
}

std::optional<size_t> gbaDebugStubReceive(std::span<char> buffer) {
    return receiveFrom(gbaDebugStubSocket, buffer);
}

DebuggerListener listenOnFirstFreePort() {
    for (int port = gbaDebugStubPort; port <= std::numeric_limits<u16>::max(); ++port)
        if (DebuggerListener listener = listenForDebugger(port, Reach::EveryInterface);
            listener.failure != Message::ErrorBindingSocket)
            return listener;
    return {};
}

// GDB opens every conversation with one.
bool waitForAcknowledgement(const FileDescriptor& connection) {
    char first = 0;
    waitUntilReadable(connection);
    receiveFrom(connection, {&first, 1});
    return first == '+';
}

void closeSocket(FileDescriptor& socket, const char* announcement) {
    if (socket)
        printDiagnostic(announcement);
    socket.close();
}

}  // namespace

DebuggerListener listenForDebugger(u16 port, Reach reach) {
    FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | kSocketFlags, 0));
    if (!socket)
        return {{}, port, Message::ErrorCreatingSocket};
    switchOn(socket, SOL_SOCKET, SO_REUSEADDR);  // or the last session would keep the port for another minute
    if (!bindTo(socket, port, reach))
        return {{}, port, Message::ErrorBindingSocket};
    if (listen(socket.get(), 1) != 0)
        return {{}, port, Message::ErrorListeningOnSocket};
    port = ntohs(addressOf(socket, getsockname).sin_port);
    return {std::move(socket), port};
}

FileDescriptor acceptDebugger(const DebuggerListener& listener) {
    FileDescriptor connection(accept4(listener.socket.get(), nullptr, nullptr, kSocketFlags));
    if (connection)
        switchOn(connection, IPPROTO_TCP, TCP_NODELAY);  // a reply must not wait for the '+' before it to be confirmed
    return connection;
}

FileDescriptor waitForDebugger(const DebuggerListener& listener) {
    printDiagnostic("Listening for a connection at port %d\n", listener.port);
    FileDescriptor connection;
    do {
        waitUntilReadable(listener.socket);
        connection = acceptDebugger(listener);
    } while (!connection && mayTryAgain());

    if (connection) {
        const sockaddr_in peer = addressOf(connection, getpeername);
        printDiagnostic("Got a connection from %s %d\n", inet_ntoa(peer.sin_addr), ntohs(peer.sin_port));
    }
    return connection;
}

void waitUntilReadable(const FileDescriptor& socket) {
    constexpr int kForever = -1;
    pollfd watch{socket.get(), POLLIN, 0};
    while (poll(&watch, 1, kForever) < 0 && errno == EINTR) {
    }
}

void gbaDebugStubAttach(DebuggerListener listener, FileDescriptor connection) {
    gbaDebugStubListenSocket = std::move(listener.socket);
    gbaDebugStubSocket = std::move(connection);
    gbaDebuggerStopped = true;
}

// What the debugger sends while the game runs waits in the socket, and so does its close, behind that: once the socket
// is full the close cannot come in at all. While its target runs, a debugger sends at most its one-byte interrupt, so
// one that has sent more than a packet's worth has lost its way, and counts as gone like one that has hung up. After a
// detach or a kill nothing is read either, and the debugger hangs up soon after.
void gbaDebugStubWatchConnection() {
    if (!gbaDebugStubSocket || gbaDebuggerStopped)
        return;
    pollfd watch{gbaDebugStubSocket.get(), POLLRDHUP, 0};
    int waiting = 0;
    const bool hungUp = poll(&watch, 1, 0) > 0;
    const bool overrun = ioctl(gbaDebugStubSocket.get(), FIONREAD, &waiting) == 0 && waiting > int(kPacketBufferBytes);
    if (hungUp || overrun)
        gbaDebugStubConnectionLost();
}

bool gbaDebugStubWaitForConnection() {
    if (gbaDebugStubSocket)
        return true;

    DebuggerListener listener = listenOnFirstFreePort();
    FileDescriptor connection = listener.socket ? waitForDebugger(listener) : FileDescriptor();
    if (!connection || !waitForAcknowledgement(connection)) {
        printDiagnostic(connection ? "ACK not received\n" : "Error listening\n");
        return false;
    }
    gbaDebugStubListenSocket = std::move(listener.socket);
    gbaDebugStubSocket = std::move(connection);
    return true;
}

void gbaDebugStubCloseSockets() {
    closeSocket(gbaDebugStubSocket, "Closing remote socket\n");
    closeSocket(gbaDebugStubListenSocket, "Closing listen socket\n");
    gbaDebugStubEndSession();
}

void gbaDebugStubInstallSockets() {
    gbaDebugStubSendHook = gbaDebugStubSend;
    gbaDebugStubReceiveHook = gbaDebugStubReceive;
    gbaDebugStubWaitHook = gbaDebugStubWaitForConnection;
    gbaDebugStubCloseHook = gbaDebugStubCloseSockets;
}
