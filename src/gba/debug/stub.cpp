/*
 * Answers a debugger's packets while it holds the machine. gbaDebugStubServe first sends any stop
 * reply still owed, then queues what the receive hook brings and feeds it byte by byte to the
 * parser; each complete packet goes to obey, which resumes, steps, detaches or sends an answer.
 * All progress lives in the one Session, which is replaced as a whole when the debugger goes. A
 * failed send is only recorded there, and gbaDebugStubServe acts on it once the bytes have been
 * handled.
 */
#include "gba/debug/stub.h"

#include "common/run_settings.h"
#include "gba/core.h"
#include "gba/debug/diagnostic.h"
#include "gba/debug/packets.h"
#include "gba/debug/requests.h"
#include "gba/memory.h"
#include "processor/slice.h"

#include <array>
#include <deque>
#include <utility>

namespace {

struct Session {
    std::deque<char> unread;  // what arrived behind a "continue" waits here for the next stop
    PacketParser parser;
    std::string lastPacket;
    int signal = kTrapSignal;
    bool sendFailed = false;
};

Session session;

void send(std::string_view bytes) {
    // After one failure the hook is not called again until a new session clears the flag.
    session.sendFailed = session.sendFailed || !gbaDebugStubSendHook(bytes);
}

// The framed text is kept for a resend request. Acknowledgements go through send directly, so they
// never replace it.
void gbaDebugStubSendPacket(std::string_view text) {
    session.lastPacket = framePacket(text);
    send(session.lastPacket);
}

void gbaDebugStubReplyStop() {
    gbaDebugStubSendPacket(gdb::stopReply(session.signal));
}

void stopForSignal(int signal, int) {
    session.signal = signal;
    gbaDebuggerStopped = true;
}

// Sends nothing itself: the pending flag makes gbaDebugStubServe send the stop reply once the
// machine has stopped again.
void resume() {
    gdb::prepareToRun();
    armDebuggerSignalHook = stopForSignal;
    gbaDebugStubReplyPending = true;
    gbaDebuggerStopped = false;
}

void step() {
    gdb::prepareToRun();
    gbaRunCycles(1);
    gbaDebugStubReplyStop();
}

// GDB has taken its breakpoints out of memory by now, but the pipeline may still hold one.
void detach() {
    gbaDebugStubSendPacket(gdb::kDone);
    gdb::prepareToRun();
    gbaDebugStubEndSession();
}

std::string answerTo(char letter, std::string_view request) {
    switch (letter) {
    case '?': return formatText("S%02x", session.signal);
    case 'H': return gdb::kDone;  // there is one thread
    case 'q': return gdb::kUnsupported;
    case 'g': return gdb::readRegisters();
    case 'P': return gdb::writeRegister(request);
    case 'm': return gdb::readMemory(request);
    case 'M': return gdb::writeHexMemory(request);
    case 'X': return gdb::writeBinaryMemory(request);
    case 'Z': return gdb::changeWatch(request, true);
    case 'z': return gdb::changeWatch(request, false);
    default:
        printDiagnostic("Unknown packet %s#%s\n", session.parser.text(), session.parser.checksum());
        return gdb::kUnsupported;
    }
}

void obey(const std::string& packet) {
    switch (const char letter = packet[0]) {
    case 'c':
    case 'C': resume(); break;
    case 's':
        session.signal = kTrapSignal;
        step();
        break;
    case 'e':  // asks to step through a range; one instruction is a valid answer
        gbaDebugStubSendPacket(gdb::kDone);
        step();
        break;
    case 'D': detach(); break;
    case 'k':
        detach();
        emulationActive = false;
        break;
    // An empty packet has the letter '\0' and ends up here, where substr(1) would throw.
    default: gbaDebugStubSendPacket(answerTo(letter, std::string_view(packet).substr(packet.empty() ? 0 : 1)));
    }
}

void take(char byte) {
    using Event = PacketParser::Event;
    switch (session.parser.take(byte)) {
    case Event::None: break;
    case Event::ResendRequest: send(session.lastPacket); break;
    case Event::Damaged: send("-"); break;
    case Event::Overlong:
        send("+");
        gbaDebugStubSendPacket(gdb::kRefused);
        break;
    case Event::Packet:
        send("+");
        // A copy, because a detach replaces the session, and the parser with it, while obey is
        // still running.
        obey(std::string(session.parser.text()));
        break;
    }
}

void takeUnread() {
    while (gbaDebuggerStopped && !session.sendFailed && !session.unread.empty()) {
        const char byte = session.unread.front();
        // Removed before it is handled: a detach inside take empties the queue, and there would be
        // nothing left to pop.
        session.unread.pop_front();
        take(byte);
    }
}

bool receive() {
    std::array<char, kPacketBufferBytes> buffer;
    const std::optional<size_t> count = gbaDebugStubReceiveHook(buffer);
    session.unread.insert(session.unread.end(), buffer.begin(), buffer.begin() + count.value_or(0));
    return count.has_value();
}

}  // namespace

void gbaDebugStubServe() {
    if (!gbaDebuggerStopped)
        return;
    if (std::exchange(gbaDebugStubReplyPending, false))
        gbaDebugStubReplyStop();

    // Leftovers come first, so a lost connection is noticed only after they have been used up.
    const bool connected = !session.unread.empty() || receive();
    takeUnread();
    if (!connected || session.sendFailed)
        gbaDebugStubConnectionLost();
}

void gbaDebugStubEndSession() {
    session = {};
    gbaDebuggerStopped = gbaDebugStubReplyPending = false;
    armDebuggerSignalHook = ignoreDebuggerSignal;
    gbaClearFreezeMarks();
}

void gbaDebugStubConnectionLost() {
    printDiagnostic("GDB connection lost\n");
    // Ended here too, since the close hook may be null.
    gbaDebugStubEndSession();
    if (gbaDebugStubCloseHook)
        gbaDebugStubCloseHook();
}
