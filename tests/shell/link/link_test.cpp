// The link's hand-shakes, against plain sockets on the loopback address that play the other side, as well and as badly
// as a peer might.
#include "common/file_descriptor.h"
#include "shell/link/link_packets.h"
#include "shell/link/link_play.h"
#include "support/shell_fixture.h"

#include <QApplication>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// What the wait dialog would have shown.
struct SeenView final : LinkWaitView {
    QObject* receiver() override { return &events; }
    void setCaption(const QString& text) override { caption = text.toStdString(); }
    // at throws for a line that the dialog does not have.
    void setLine(int line, const QString& text) override { lines.at(line) = text.toStdString(); }
    void stepProgress() override { ++steps; }
    void finish() override { finished = true; }

    // Needed before another link in the same test, or a wait for finished would be satisfied by
    // the link before it.
    void reset() {
        caption.clear();
        lines = {};
        steps = 0;
        finished = false;
    }

    // Belongs to the test's thread, so whatever is queued for it runs only while the test
    // processes events.
    QObject events;
    std::string caption;
    std::array<std::string, kLineCount> lines;
    int steps = 0;
    bool finished = false;
};

sockaddr_in loopback(u16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Asks the system for the port, since a socket bound to port 0 learns its number only from there.
u16 portOf(const FileDescriptor& socket) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

FileDescriptor listener() {
    FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Port 0 lets the system pick a free port, so that tests running side by side do not collide.
    const sockaddr_in address = loopback(0);
    EXPECT_EQ(bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(socket.get(), 4), 0);
    return socket;
}

// A server that never answers fails the test rather than hanging it.
FileDescriptor connectTo(u16 port) {
    FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // After 20 seconds without data recv fails, and receiveBytes returns what it has by then.
    const timeval patience{20, 0};
    setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const sockaddr_in address = loopback(port);
    EXPECT_EQ(connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return socket;
}

void sendBytes(const FileDescriptor& socket, const Bytes& bytes) {
    // Without MSG_NOSIGNAL, writing to a connection that the other side has closed would end the
    // whole test program with SIGPIPE.
    ASSERT_EQ(send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
}

// TCP may deliver a packet in pieces, so this reads on until count bytes are there. When the
// connection closes, fails or times out first, the result is shorter, and an empty one means that
// nothing came at all.
Bytes receiveBytes(const FileDescriptor& socket, size_t count) {
    Bytes bytes(count);
    size_t got = 0;
    while (got < count) {
        const ssize_t received = recv(socket.get(), bytes.data() + got, count - got, 0);
        if (received <= 0)
            return Bytes(bytes.begin(), bytes.begin() + got);
        got += received;
    }
    return bytes;
}

class Link : public ShellFixture {
protected:
    // The link reports to view, which is a member here, so it has to be stopped before the members
    // are destroyed.
    ~Link() override { linkStop(); }

    // Processes events until the condition holds or 20 seconds have passed. The condition is
    // called again for the result, so one that does work, such as calling receive, must bear an
    // extra call after it has come true.
    bool settle(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }

    // A client of a server that is this test, up to the moment the server accepts it.
    FileDescriptor startClient() {
        linkPort = portOf(server);
        EXPECT_EQ(linkStartClient(view, loopback(linkPort)), 0);
        // Blocks until the client's connection is there, so the caller can send at once.
        FileDescriptor peer(accept4(server.get(), nullptr, nullptr, SOCK_CLOEXEC));
        EXPECT_TRUE(peer);
        return peer;
    }

    FileDescriptor connectedClient(const Bytes& welcome = {1, 0, 1, 0}) {
        FileDescriptor peer = startClient();
        sendBytes(peer, welcome);
        // The start packet begins with its length, 4. Its third byte stays 1 even when the welcome
        // names two players, and the client starts all the same.
        sendBytes(peer, {4, 0, 1, 0});
        EXPECT_TRUE(settle([&] { return view.finished; }));
        // Takes the box away, so that the next takeBoxes shows only what came later.
        EXPECT_THAT(takeBoxes(), ElementsAre("Connected."));
        EXPECT_TRUE(linkConnected);
        return peer;
    }

    // As the idle loop does between frames.
    void receive() {
        // While a packet is pending nothing more is read, so its values stay until they have been
        // used.
        if (linkConnected && !linkReceiveBuffer.dataPending)
            linkClientReceive(linkReceiveBuffer);
    }

    // Listens from the beginning, so a client can connect before the test gets round to accepting
    // it.
    FileDescriptor server = listener();
    SeenView view;
};

TEST(LinkPackets, AWelcomeIsTakenOnlyWithSensibleNumbers) {
    struct Case {
        Bytes bytes;
        bool accepted;
    };
    // A welcome holds two 16-bit numbers, low byte first: the receiver's own and that of the
    // players besides the server. Both must lie between 1 and 3, and the first may not exceed the
    // second. {1, 0, 0, 1} names 256 players, and {1, 0, 1} is too short.
    const Case cases[] = {
        {{1, 0, 1, 0}, true},  {{3, 0, 3, 0}, true},  {{2, 0, 3, 0}, true},  {{0, 0, 1, 0}, false},
        {{2, 0, 1, 0}, false}, {{4, 0, 4, 0}, false}, {{1, 0, 0, 1}, false}, {{1, 0, 1}, false},
    };
    for (const Case& row : cases)
        EXPECT_EQ(decodeWelcome(row.bytes).has_value(), row.accepted) << testing::PrintToString(row.bytes);
}

TEST(LinkPackets, DataSkipsTheReceiversOwnNumberAndMustHoldWhatItNames) {
    // The first byte is the length, and the mode comes from the low bits of the second, with 0x86
    // giving 2. The server's value 0x1234 follows, low byte first, and those of the other players
    // begin at byte 8. Player 2 is the receiver, so 0x1111 belongs to player 1 and 0x3333 to
    // player 3, and the receiver's own slot reads 0xFFFF.
    const Bytes packet{12, 0x86, 0x34, 0x12, 0, 0, 0, 0, 0x11, 0x11, 0x33, 0x33};
    const auto data = decodeData(packet, 2, 3);
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->quit);
    EXPECT_EQ(data->transferMode, 2);
    EXPECT_THAT(data->playerValues, ElementsAre(0x1234, 0x1111, 0xFFFF, 0x3333));

    EXPECT_TRUE(decodeData(Bytes{4, 1, 0, 0}, 1, 1)) << "alone with the server";
    // With three players besides the server the receiver needs the values of two, 8 + 2 * 2 = 12
    // bytes, and 10 hold just one.
    EXPECT_FALSE(decodeData(Bytes{10, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 3)) << "two values named, one there";
    // A quit packet carries no values, so two bytes are enough whatever the number of players.
    EXPECT_TRUE(decodeData(Bytes{2, kLinkQuitCommand}, 1, 3)->quit);
    EXPECT_THAT(encodeStart({3, 3}), ElementsAre(4, 0, 3, 0));
}

TEST_F(Link, AClientTakesItsNumberFromTheWelcomeAndOneDataPacket) {
    FileDescriptor peer = startClient();
    sendBytes(peer, {1, 0, 3, 0});
    ASSERT_TRUE(settle([&] { return !view.lines[1].empty(); }));
    EXPECT_EQ(view.caption, "Connecting...");
    // The text counts the server as #1, so player 1 is shown as #2. Of the three players two are
    // still to come.
    EXPECT_EQ(view.lines[0], "Connected as #2");
    EXPECT_EQ(view.lines[1], "Waiting for 2 players to join");
    EXPECT_FALSE(view.finished);

    sendBytes(peer, {4, 0, 3, 0});
    ASSERT_TRUE(settle([&] { return view.finished; }));
    EXPECT_THAT(takeBoxes(), ElementsAre("Connected."));
    EXPECT_TRUE(linkConnected);
    EXPECT_EQ(linkPlayerNumber, 1);
    EXPECT_EQ(linkOtherPlayers, 3);

    // A packet that arrives in pieces is taken once it is whole, and the next one waits for its turn.
    const Bytes packet{12, 0x01, 0xCD, 0xAB, 0, 0, 0, 0, 0x22, 0x22, 0x33, 0x33};
    sendBytes(peer, Bytes(packet.begin(), packet.begin() + 5));
    // Waits until the five bytes are in the buffer, since before that dataPending would be false
    // for want of any data.
    settle([&] {
        receive();
        return linkReceiveBuffer.count == 5;
    });
    EXPECT_FALSE(linkReceiveBuffer.dataPending);
    sendBytes(peer, Bytes(packet.begin() + 5, packet.end()));
    // Sent straight behind the data packet, so both may be waiting in the socket when the client
    // reads.
    sendBytes(peer, {2, kLinkQuitCommand});
    ASSERT_TRUE(settle([&] {
        receive();
        return linkReceiveBuffer.dataPending;
    }));
    EXPECT_THAT(linkPlayerValues, ElementsAre(0xABCD, 0xFFFF, 0x2222, 0x3333));
    EXPECT_EQ(linkTransferMode, 1);
    // The quit packet has not been acted on, because the data before it is still pending.
    EXPECT_TRUE(linkConnected);
}

TEST_F(Link, AClientAnswersQuitAndReportsTheServerGone) {
    FileDescriptor peer = connectedClient();
    sendBytes(peer, {2, kLinkQuitCommand});
    ASSERT_TRUE(settle([&] {
        receive();
        return !linkConnected;
    }));
    EXPECT_THAT(takeBoxes(), ElementsAre("Server disconnected."));
    // The client's answer has to be sent before it closes its end, or this read would come back
    // short.
    EXPECT_THAT(receiveBytes(peer, 4), ElementsAre(4, 0, 0, 0));
}

TEST_F(Link, ABadPacketOrAClosedConnectionEndsTheLink) {
    // The first claims 200 bytes and must be refused without waiting for them. A length of 1 does
    // not even cover the two bytes of a header, and 6 leaves no room for the other player's value,
    // which ends at byte 10. The empty one stands for closing the connection.
    for (const Bytes& last : {Bytes{200, 1}, Bytes{1}, Bytes{6, 0, 0, 0, 0, 0, 0, 0}, Bytes{}}) {
        FileDescriptor peer = connectedClient({1, 0, 2, 0});
        if (last.empty())
            peer.close();
        else
            sendBytes(peer, last);
        ASSERT_TRUE(settle([&] {
            receive();
            return !linkConnected;
        })) << testing::PrintToString(last);
        EXPECT_THAT(takeBoxes(), ElementsAre("Server disconnected."));
        // The next round waits for finished to become true, so it must not still be set from this
        // one.
        view.reset();
    }
}

TEST_F(Link, AHandShakeThatGoesWrongIsReportedAndEndsTheThread) {
    // In order: a player number above 3, a number above that of the players, half a welcome, and a
    // good welcome followed by a single byte of the next packet.
    const std::vector<Bytes> replies{{4, 0, 4, 0}, {2, 0, 1, 0}, {1, 0}, {1, 0, 1, 0, 0}};
    for (const Bytes& reply : replies) {
        FileDescriptor peer = startClient();
        sendBytes(peer, reply);
        // What was sent still arrives before the end of the stream, so the short replies are read
        // first and then found to be cut off.
        peer.close();
        ASSERT_TRUE(settle([&] { return view.finished; })) << testing::PrintToString(reply);
        EXPECT_THAT(takeBoxes(), ElementsAre("Couldn't connect to server."));
        EXPECT_FALSE(linkConnected);
        view.reset();
    }

    // The port has to be read while the socket is open. Once it is closed, connecting there is
    // refused.
    linkPort = portOf(server);
    server.close();
    ASSERT_EQ(linkStartClient(view, loopback(linkPort)), 0);
    ASSERT_TRUE(settle([&] { return view.finished; })) << "nobody listens";
    EXPECT_THAT(takeBoxes(), ElementsAre("Couldn't connect to server."));
}

TEST_F(Link, ASilentPeerNeitherHangsTheClientNorKeepsItFromEnding) {
    FileDescriptor peer = startClient();
    sendBytes(peer, {1, 0});  // half a welcome, and then nothing
    // Two steps of progress show that the client keeps reporting while it waits for the rest.
    ASSERT_TRUE(settle([&] { return view.steps >= 2; }));
    linkStop();
    EXPECT_FALSE(linkConnected);
    EXPECT_THAT(receiveBytes(peer, 1), IsEmpty()) << "its connection is closed";
    // Runs whatever was queued before the stop, so that a late finish or message box would show up
    // in the checks below.
    QApplication::processEvents();
    EXPECT_FALSE(view.finished);
    EXPECT_THAT(takeBoxes(), IsEmpty());
}

TEST_F(Link, AServerWelcomesEachPlayerAndStartsThemAllAtOnce) {
    server.close();
    linkPort = portOf(listener());  // a port that was free a moment ago
    linkOtherPlayers = 2;
    ASSERT_EQ(linkStartServer(view), 0);
    EXPECT_THAT(view.lines[0], testing::StartsWith("Server IP address is: "));
    // Some address has to follow the words.
    EXPECT_NE(view.lines[0], "Server IP address is: ");

    FileDescriptor first = connectTo(linkPort);
    EXPECT_THAT(receiveBytes(first, 4), ElementsAre(1, 0, 2, 0));
    ASSERT_TRUE(settle([&] { return view.lines[1] == "Player 1 connected"; }));
    FileDescriptor second = connectTo(linkPort);
    EXPECT_THAT(receiveBytes(second, 4), ElementsAre(2, 0, 2, 0));
    ASSERT_TRUE(settle([&] { return view.finished; }));
    EXPECT_EQ(view.lines[2], "Player 2 connected");
    EXPECT_THAT(takeBoxes(), ElementsAre("All players connected"));
    EXPECT_TRUE(linkConnected);
    // This is the next thing in each stream after the welcome, so the first player was sent
    // nothing while the second was still missing.
    for (const FileDescriptor* client : {&first, &second})
        EXPECT_THAT(receiveBytes(*client, 4), ElementsAre(4, 0, 2, 0));

    // A second start takes the port over from the first.
    view.reset();
    linkOtherPlayers = 1;
    ASSERT_EQ(linkStartServer(view), 0);
    // Starting again ends the old link at once, before any new player has come.
    EXPECT_FALSE(linkConnected);
    FileDescriptor third = connectTo(linkPort);
    EXPECT_THAT(receiveBytes(third, 4), ElementsAre(1, 0, 1, 0));
    ASSERT_TRUE(settle([&] { return view.finished; }));
    EXPECT_THAT(takeBoxes(), ElementsAre("All players connected"));
}

// Each way a connection can go wrong before the players are started: it is dropped, its number is free again, and
// the players already there stay.
TEST_F(Link, AServerDropsAConnectionThatGoesWrongAndWaitsOnForTheOthers) {
    server.close();
    linkPort = portOf(listener());
    linkOtherPlayers = 3;
    ASSERT_EQ(linkStartServer(view), 0);
    FileDescriptor first = connectTo(linkPort);
    EXPECT_THAT(receiveBytes(first, 4), ElementsAre(1, 0, 3, 0));

    // A reset reaches the server as an error and a plain close as the end of the stream, so they
    // are tried separately.
    const auto reset = [](FileDescriptor& socket) {
        const linger now{1, 0};  // the close sends a reset
        setsockopt(socket.get(), SOL_SOCKET, SO_LINGER, &now, sizeof now);
        socket.close();
    };
    const auto close = [](FileDescriptor& socket) { socket.close(); };
    // Leaves the socket open on this side, so it is the server that has to end the connection.
    const auto garbage = [](FileDescriptor& socket) { sendBytes(socket, {'h', 'e', 'l', 'l', 'o'}); };
    struct Case {
        const char* name;
        // Whether the test waits for the welcome and for the player's line before it misbehaves.
        bool welcomedFirst;
        std::function<void(FileDescriptor&)> misbehave;
    };
    // Those that go before the server has seen them come last, since nothing shows when it is done with them; the
    // server may meet them gone already or going.
    const Case cases[] = {
        {"reset once welcomed", true, reset},     {"closed once welcomed", true, close},
        {"garbage once welcomed", true, garbage}, {"garbage at once", false, garbage},
        {"reset at once", false, reset},          {"closed at once", false, close},
    };
    for (const Case& row : cases) {
        FileDescriptor bad = connectTo(linkPort);
        if (row.welcomedFirst) {
            // The number is 2 in every round. A connection from the round before that still held
            // its place would make it 3.
            EXPECT_THAT(receiveBytes(bad, 4), ElementsAre(2, 0, 3, 0)) << row.name;
            ASSERT_TRUE(settle([&] { return view.lines[2] == "Player 2 connected"; })) << row.name;
        }
        row.misbehave(bad);
        if (row.welcomedFirst) {
            // The empty line shows that the server has let the player go, and only then may the
            // next round connect and expect number 2.
            ASSERT_TRUE(settle([&] { return view.lines[2].empty(); })) << row.name;
        }
        if (bad) {  // the server hangs up on it, after a welcome when it had none yet
            // Asking for five bytes, one more than a welcome, makes the read go on until the
            // server hangs up. Nothing is left to read if the welcome was taken above, and
            // otherwise its four bytes are.
            EXPECT_THAT(receiveBytes(bad, 5), testing::SizeIs(row.welcomedFirst ? 0 : 4)) << row.name;
        }
    }

    // Nothing was waited for after the last rows, yet number 2 has to be free for this player.
    FileDescriptor second = connectTo(linkPort);
    EXPECT_THAT(receiveBytes(second, 4), ElementsAre(2, 0, 3, 0));
    FileDescriptor third = connectTo(linkPort);
    EXPECT_THAT(receiveBytes(third, 4), ElementsAre(3, 0, 3, 0));
    ASSERT_TRUE(settle([&] { return view.finished; }));
    EXPECT_THAT(takeBoxes(), ElementsAre("All players connected"));
    EXPECT_TRUE(linkConnected);
    // The first player has sat through all the failures, and the start is still the next thing it
    // receives after its welcome.
    for (const FileDescriptor* client : {&first, &second, &third})
        EXPECT_THAT(receiveBytes(*client, 4), ElementsAre(4, 0, 3, 0));
    EXPECT_EQ(view.lines[1], "Player 1 connected");
    EXPECT_EQ(view.lines[3], "Player 3 connected");
}

}  // namespace
