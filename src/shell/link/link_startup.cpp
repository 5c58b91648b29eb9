// Registering the instance, and its log.
#include "common/host.h"
#include "common/little_endian.h"
#include "platform/instance_slots.h"
#include "shell/link/link_play.h"
#include "shell/link/link_sockets.h"
#include "shell/message_box.h"
#include "shell/tmb.h"

#include <cstdio>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

// What the copies of the program share, as the first one laid it out.
namespace block {
constexpr size_t kPlayerValues = 0;  // one u16 for each player
constexpr size_t kTransferValue = 16;
constexpr size_t kTransferState = 20;
constexpr size_t kInstanceCount = 24;
constexpr size_t kFlags = 25;
}  // namespace block

InstanceSlots instanceSlots;  // for the life of the process
std::FILE* linkLog = nullptr;

void refuseStart(const QString& caption, const QString& text) {
    showMessageBox(QMessageBox::Warning, caption, text);
}

void resetSharedBlock(std::span<u8> shared, int instances) {
    for (int player = 0; player < InstanceSlots::kSlotCount; ++player)
        storeLe<u16>(&shared[block::kPlayerValues + 2 * player], 0xFFFF);
    storeLe<u16>(&shared[block::kTransferValue], 0);
    storeLe<s32>(&shared[block::kTransferState], -1);
    shared[block::kInstanceCount] = static_cast<u8>(instances);
    shared[block::kFlags] = 0;
}

}  // namespace

// When the socket cannot be made, both options are skipped and the empty descriptor goes back for
// the caller to test.
FileDescriptor makeLinkSocket() {
    FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP));
    const int on = 1;
    if (socket) {
        // Small packets go out at once instead of waiting for earlier ones to be acknowledged.
        setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);  // a server may start again at once
    }
    return socket;
}

// A single send, where a short count is a failure too. MSG_NOSIGNAL turns a connection that the
// peer has closed into an error result; the SIGPIPE it would otherwise raise ends the process by
// default.
bool sendAll(const FileDescriptor& socket, ByteView bytes) {
    return send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// The socket is made before the slot is claimed, so a failed claim has to close it again before
// returning false.
bool linkStartUp() {
    linkPlayerNumber = 0;
    linkSocket = makeLinkSocket();
    if (!linkSocket) {
        showMessageBox(QMessageBox::Critical, LinkTexts::tr("Error!"), LinkTexts::tr("Couldn't create socket."));
        return false;
    }

    if (const auto failure = instanceSlots.claim(instanceSlotsFile())) {
        linkSocket.close();
        switch (*failure) {
        case InstanceSlots::Failure::CannotCreate:
            refuseStart(LinkTexts::tr("Error"), LinkTexts::tr("Error creating file mapping"));
            break;
        case InstanceSlots::Failure::CannotMap:
            refuseStart(LinkTexts::tr("Error"), LinkTexts::tr("Error mapping file"));
            break;
        case InstanceSlots::Failure::AllTaken:
            refuseStart(LinkTexts::tr("Error!"), LinkTexts::tr("5 or more GBAs not supported."));
            break;
        }
        return false;
    }

    // Slot 1 is the second instance, with "tmb-2.ini" for its settings and "tmblog2.txt" for its
    // log. The player number starts out as the slot, until starting a server or joining one sets
    // it anew.
    linkInstanceIndex = linkPlayerNumber = instanceSlots.slot();
    resetSharedBlock(instanceSlots.block(), instanceSlots.slotsHeld());
    linkConnected = false;
    linkSpeedHacks = false;
    linkPlayerValues.fill(0xFFFF);
    return true;
}

bool linkOpenLog() {
    if (!tmb->linkLogEnabled)
        return true;
    linkCloseLog();
    const std::string name = formatText("tmblog%1d.txt", linkInstanceIndex + 1);
    linkLog = std::fopen(name.c_str(), "a");
    // The flush makes a write error show up here, while the user can still be told, rather than at
    // some later write.
    if (!linkLog || std::fputs("----- Log opened -----\n", linkLog) < 0 || std::fflush(linkLog) != 0) {
        linkCloseLog();
        // With the option off, the next call returns true at once instead of failing again.
        tmb->linkLogEnabled = false;
        hostErrorBox(Message::CannotOpenFile, name);
        return false;
    }
    return true;
}

void linkCloseLog() {
    // The pointer is cleared as the file is closed, so a second call does nothing; linkOpenLog
    // relies on this when it closes before opening and after a failure.
    if (linkLog)
        std::fclose(std::exchange(linkLog, nullptr));
}
