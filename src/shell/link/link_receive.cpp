// The client's side of a connection that is up: it takes what the server sends, a packet at a time, between frames.
#include "shell/link/link_play.h"
#include "shell/link/link_sockets.h"
#include "shell/message_box.h"

#include <cerrno>
#include <sys/socket.h>

namespace {

enum class Received { Packet, NotYet, Broken };

// Never more than the packet's own length, so that the next packet stays in the socket for its turn.
Received receivePiece(LinkReceiveBuffer& buffer) {
    const size_t wanted = buffer.count == 0 ? 1 : buffer.packet[0];
    const ssize_t received =
        recv(linkSocket.get(), buffer.packet.data() + buffer.count, wanted - buffer.count, MSG_DONTWAIT);
    if (received < 0)
        return errno == EAGAIN || errno == EINTR ? Received::NotYet : Received::Broken;
    if (received == 0)
        return Received::Broken;
    buffer.count += received;
    if (!isLinkPacketLength(buffer.packet[0]))
        return Received::Broken;
    return buffer.count == buffer.packet[0] ? Received::Packet : Received::NotYet;
}

void disconnect(LinkReceiveBuffer& buffer) {
    linkConnected = false;
    linkSocket.close();
    buffer.count = 0;
    showMessageBox(QMessageBox::Information, LinkTexts::tr("Link"), LinkTexts::tr("Server disconnected."));
}

}  // namespace

void linkClientReceive(LinkReceiveBuffer& buffer) {
    // A packet that has begun is read on as far as the socket holds it.
    Received received = Received::NotYet;
    for (size_t before = ~size_t{0}; received == Received::NotYet && buffer.count != before;) {
        before = buffer.count;
        received = receivePiece(buffer);
    }
    if (received == Received::NotYet)
        return;

    const auto data = received == Received::Packet
                          ? decodeData(std::span(buffer.packet).first(buffer.count), linkPlayerNumber, linkOtherPlayers)
                          : std::nullopt;
    if (data && data->quit)
        static_cast<void>(sendAll(linkSocket, kLinkQuitReply));
    if (!data || data->quit)
        return disconnect(buffer);

    buffer.count = 0;
    buffer.dataPending = true;
    linkPlayerValues = data->playerValues;
    linkTransferMode = data->transferMode;
}
