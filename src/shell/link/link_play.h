// Link play: up to four copies of the program find each other. On one computer each takes an instance slot at start-up,
// which also numbers its settings and battery files; over a network one is the server and the others connect to it,
// each on a TCP connection of its own. Games never see any of it: no game data crosses the link.
#pragma once

#include "common/file_descriptor.h"
#include "common/types.h"
#include "shell/link/instance_files.h"

#include <QCoreApplication>
#include <QString>
#include <array>
#include <atomic>
#include <netinet/in.h>

class QObject;

constexpr u16 kLinkPort = 5738;

// What the link thread has to say while the user waits for the other players. Each call reaches the window's thread
// as an event for `receiver`, so the link thread itself never touches a widget, and nothing reaches a view that is
// gone.
class LinkWaitView {
public:
    static constexpr int kLineCount = 4;

    virtual ~LinkWaitView() = default;
    virtual QObject* receiver() = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setLine(int line, const QString& text) = 0;  // from 0
    virtual void stepProgress() = 0;
    virtual void finish() = 0;  // the link thread is done, connected or not
};

// A packet as it comes in, a piece at a time. Once one has come, the client receives no more.
struct LinkReceiveBuffer {
    std::array<u8, 256> packet{};
    size_t count = 0;
    bool dataPending = false;
};

inline u16 linkPort = kLinkPort;
inline std::atomic<bool> linkConnected = false;
inline std::atomic<int> linkPlayerNumber = 0;  // 0 for the server
inline std::atomic<int> linkOtherPlayers = 0;  // every player but the server
inline int linkProtocol = 0;                   // 0 TCP/IP; UDP is not offered
inline bool linkIsServer = false;
inline bool linkSpeedHacks = false;
inline int linkTransferMode = 0;
inline std::array<u16, 4> linkPlayerValues{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
inline LinkReceiveBuffer linkReceiveBuffer;

struct LinkTexts {
    Q_DECLARE_TR_FUNCTIONS(Link)
};

// Takes an instance slot. False ends the start: the user has been told why.
bool linkStartUp();

// The log "tmblog1.txt" and so on, when the option asks for it. False when it cannot be opened: the user has been told,
// and the option is off.
bool linkOpenLog();
void linkCloseLog();

// Start listening, or connecting, in a thread of their own. 0, or the error number of the system's refusal. A link
// thread already under way is ended first, with its connections.
int linkStartServer(LinkWaitView& view);
int linkStartClient(LinkWaitView& view, const sockaddr_in& server);

// Wakes the link thread, waits for its end, and closes every connection.
void linkStop();

// From the idle loop, while a client is connected and has nothing pending. Never waits.
void linkClientReceive(LinkReceiveBuffer& buffer);

// What this computer's other players can reach it at: the first address of a working interface other than the
// loopback one, or the loopback one when there is no other.
std::string linkServerAddressText();
