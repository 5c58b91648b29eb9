#include "shell/debugger_watch.h"

#include "gba/debug/sockets.h"
#include "gba/debug/stub.h"
#include "shell/tmb.h"

DebuggerWatch::DebuggerWatch() {
    owedReply_.setSingleShot(true);
    QObject::connect(&owedReply_, &QTimer::timeout, [] { tmb->OnIdle(); });
    QObject::connect(&arrivals_, &QSocketNotifier::activated, [] { tmb->OnIdle(); });
}

void DebuggerWatch::setEnabled(bool enabled) {
    if (enabled && !arrivals_.isEnabled())
        arrivals_.setSocket(gbaDebugStubSocket.get());
    arrivals_.setEnabled(enabled);
    if (enabled && gbaDebugStubReplyPending)
        owedReply_.start(0);
}
