// The server that waits for its players and the client that connects to it, each in the link thread. The thread waits
// at most a second at a time, steps the wait dialog's progress bar after each wait, and wakes at once when it is told
// to end.
#include "shell/link/link_play.h"
#include "shell/link/link_sockets.h"
#include "shell/message_box.h"

#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>

namespace {

constexpr int kWaitMs = 1000;

std::jthread linkThread;
FileDescriptor wakeUp(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));

// On the window's thread, for as long as the view lives.
template <class Action> void post(LinkWaitView& view, Action action) {
    QMetaObject::invokeMethod(view.receiver(), std::move(action), Qt::QueuedConnection);
}

void tell(LinkWaitView& view, const QString& caption, const QString& text) {
    post(view, [caption, text] { showMessageBox(QMessageBox::Information, caption, text); });
}

enum class Wait { Ready, TimedOut, Ended, Failed };

// Until the socket is ready for `events`, a second has passed, or the thread is told to end.
Wait waitFor(const FileDescriptor& socket, short events, const std::stop_token& stop) {
    pollfd watched[] = {{socket.get(), events, 0}, {wakeUp.get(), POLLIN, 0}};
    const int ready = poll(watched, std::size(watched), kWaitMs);
    if (stop.stop_requested())
        return Wait::Ended;
    if (ready < 0)
        return errno == EINTR ? Wait::TimedOut : Wait::Failed;
    if (ready == 0)
        return Wait::TimedOut;
    return watched[0].revents & (events | POLLHUP | POLLERR) ? Wait::Ready : Wait::TimedOut;
}

// Exactly `bytes.size()` bytes, which the peer may send as slowly as it likes; false when it closes the connection,
// the connection fails or the thread is told to end.
bool receiveAll(const FileDescriptor& socket, std::span<u8> bytes, LinkWaitView& view, const std::stop_token& stop) {
    size_t count = 0;
    while (count < bytes.size()) {
        const Wait wait = waitFor(socket, POLLIN, stop);
        if (wait == Wait::Ended || wait == Wait::Failed)
            return false;
        if (wait == Wait::TimedOut) {
            post(view, [&view] { view.stepProgress(); });
            continue;
        }
        const ssize_t received = recv(socket.get(), bytes.data() + count, bytes.size() - count, MSG_DONTWAIT);
        if (received == 0 || (received < 0 && errno != EAGAIN && errno != EINTR))
            return false;
        count += std::max<ssize_t>(received, 0);
    }
    return true;
}

// What accept says of the one connection it was about to hand over, which is lost, rather than of the listening
// socket: the other players may still come.
bool onlyThatConnectionFailed(int error) {
    switch (error) {
    case EAGAIN:
    case EINTR:
    case ECONNABORTED:
    case EPERM:
    case EPROTO:
    case ENOPROTOOPT:
    case EOPNOTSUPP:
    case ENETDOWN:
    case ENETUNREACH:
    case ENONET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT: return true;
    default: return false;
    }
}

// A client says nothing until it has been started: one that has sent anything, hung up or failed has left.
bool hasLeft(const FileDescriptor& client) {
    if (!client)
        return false;
    pollfd watched{client.get(), POLLIN | POLLRDHUP, 0};
    return poll(&watched, 1, 0) > 0;
}

// Its number goes to the next one to connect.
void dropLeavers(std::span<FileDescriptor> clients, LinkWaitView& view) {
    for (size_t slot = 0; slot < clients.size(); ++slot)
        if (hasLeft(clients[slot])) {
            clients[slot].close();
            post(view, [&view, line = int(slot) + 1] { view.setLine(line, {}); });
        }
}

// Until somebody connects or leaves, a second has passed, or the thread is told to end. False for the end.
bool waitForPlayers(std::span<const FileDescriptor> clients, const std::stop_token& stop) {
    std::array<pollfd, 2 + kLinkMaxClients> watched{};
    watched[0] = {linkSocket.get(), POLLIN, 0};
    watched[1] = {wakeUp.get(), POLLIN, 0};
    for (size_t slot = 0; slot < clients.size(); ++slot)
        watched[2 + slot] = {clients[slot].get(), POLLIN | POLLRDHUP, 0};  // poll passes over a closed one's -1
    poll(watched.data(), 2 + clients.size(), kWaitMs);
    return !stop.stop_requested();
}

// A connection that fails before the players are started costs only itself; the server gives up only when it cannot
// accept at all.
void serve(const std::stop_token& stop, LinkWaitView& view) {
    const auto clients = std::span(linkClientSockets).first(linkOtherPlayers);
    const int wanted = static_cast<int>(clients.size());
    const auto firstFree = [&] { return std::ranges::find_if(clients, [](const auto& client) { return !client; }); };
    while (firstFree() != clients.end()) {
        if (!waitForPlayers(clients, stop))
            return;
        dropLeavers(clients, view);  // first, so that a newcomer may take the number of one who has left

        FileDescriptor client(accept4(linkSocket.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!client && !onlyThatConnectionFailed(errno)) {
            for (FileDescriptor& earlier : linkClientSockets)
                earlier.close();
            tell(view, LinkTexts::tr("Error"), LinkTexts::tr("Network error."));
            post(view, [&view] { view.finish(); });
            return;
        }
        const int on = 1;
        if (client)
            setsockopt(client.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        const int player = static_cast<int>(firstFree() - clients.begin()) + 1;
        if (client && sendAll(client, encodeWelcome({player, wanted}))) {
            clients[player - 1] = std::move(client);
            post(view, [&view, player] { view.setLine(player, LinkTexts::tr("Player %1 connected").arg(player)); });
        }
        dropLeavers(clients, view);  // the newcomer too, when it went before it was accepted
        post(view, [&view] { view.stepProgress(); });
    }

    tell(view, LinkTexts::tr("Link"), LinkTexts::tr("All players connected"));
    // The start repeats the welcome of the last number, whoever took which.
    for (const FileDescriptor& client : clients)
        static_cast<void>(sendAll(client, encodeStart({wanted, wanted})));
    linkConnected = true;
    post(view, [&view] { view.finish(); });
}

// Until the connection is made; false when it cannot be or the thread is told to end.
bool connectTo(const sockaddr_in& server, LinkWaitView& view, const std::stop_token& stop) {
    if (connect(linkSocket.get(), reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0)
        return true;
    if (errno != EINPROGRESS)
        return false;
    for (;;) {
        const Wait wait = waitFor(linkSocket, POLLOUT, stop);
        if (wait == Wait::Ended || wait == Wait::Failed)
            return false;
        if (wait == Wait::Ready) {
            int error = 0;
            socklen_t size = sizeof error;
            return getsockopt(linkSocket.get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        post(view, [&view] { view.stepProgress(); });
    }
}

// The hand-shake: the welcome with the client's number, then the start packet once all players are there.
bool joinServer(const sockaddr_in& server, LinkWaitView& view, const std::stop_token& stop) {
    std::array<u8, kLinkWelcomeBytes> welcomeBytes{};
    if (!connectTo(server, view, stop) || !receiveAll(linkSocket, welcomeBytes, view, stop))
        return false;
    const auto welcome = decodeWelcome(welcomeBytes);
    if (!welcome)
        return false;
    linkPlayerNumber = welcome->playerNumber;
    linkOtherPlayers = welcome->otherPlayers;
    const int waitingFor = welcome->otherPlayers - welcome->playerNumber;
    post(view, [&view, welcome = *welcome, waitingFor] {
        view.setLine(0, LinkTexts::tr("Connected as #%1").arg(welcome.playerNumber + 1));
        view.setLine(1, waitingFor == 0 ? LinkTexts::tr("All players joined.")
                                        : LinkTexts::tr("Waiting for %1 players to join").arg(waitingFor));
    });

    std::array<u8, kLinkPacketMaxBytes> start{};
    return receiveAll(linkSocket, std::span(start).first(1), view, stop) && start[0] >= 1 &&
           start[0] <= kLinkPacketMaxBytes &&
           receiveAll(linkSocket, std::span(start).subspan(1, start[0] - 1), view, stop);
}

void join(const std::stop_token& stop, LinkWaitView& view, sockaddr_in server) {
    if (joinServer(server, view, stop)) {
        linkConnected = true;
        tell(view, LinkTexts::tr("Link"), LinkTexts::tr("Connected."));
    } else if (stop.stop_requested()) {
        return;  // the one who stopped it has closed the view
    } else {
        linkSocket.close();
        tell(view, LinkTexts::tr("Link"), LinkTexts::tr("Couldn't connect to server."));
    }
    post(view, [&view] { view.finish(); });
}

int lastError() {
    return errno ? errno : EIO;
}

}  // namespace

void linkStop() {
    if (linkThread.joinable()) {
        linkThread.request_stop();
        const u64 one = 1;
        static_cast<void>(write(wakeUp.get(), &one, sizeof one));
        linkThread.join();
        u64 count = 0;
        static_cast<void>(read(wakeUp.get(), &count, sizeof count));
    }
    linkConnected = false;
    linkSocket.close();
    for (FileDescriptor& client : linkClientSockets)
        client.close();
    linkReceiveBuffer = {};
}

int linkStartServer(LinkWaitView& view) {
    linkStop();
    linkSocket = makeLinkSocket();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(linkPort);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // Not blocking, so that a connection which goes before it is accepted cannot stop the thread in accept.
    if (!linkSocket || bind(linkSocket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(linkSocket.get(), linkOtherPlayers) != 0 ||
        fcntl(linkSocket.get(), F_SETFL, fcntl(linkSocket.get(), F_GETFL) | O_NONBLOCK) != 0) {
        const int error = lastError();
        linkSocket.close();
        return error;
    }
    linkPlayerNumber = 0;
    view.setLine(0, LinkTexts::tr("Server IP address is: %1").arg(QString::fromStdString(linkServerAddressText())));
    linkThread = std::jthread(serve, std::ref(view));
    return 0;
}

int linkStartClient(LinkWaitView& view, const sockaddr_in& server) {
    linkStop();
    linkSocket = makeLinkSocket();
    if (!linkSocket || fcntl(linkSocket.get(), F_SETFL, fcntl(linkSocket.get(), F_GETFL) | O_NONBLOCK) != 0) {
        const int error = lastError();
        linkSocket.close();
        return error;
    }
    view.setCaption(LinkTexts::tr("Connecting..."));
    linkThread = std::jthread(join, std::ref(view), server);
    return 0;
}

std::string linkServerAddressText() {
    ifaddrs* interfaces = nullptr;
    std::string found = "127.0.0.1";
    if (getifaddrs(&interfaces) != 0)
        return found;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        const bool usable = entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET && (entry->ifa_flags & IFF_UP) &&
                            !(entry->ifa_flags & IFF_LOOPBACK);
        if (usable) {
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text);
            found = text;
            break;
        }
    }
    freeifaddrs(interfaces);
    return found;
}
