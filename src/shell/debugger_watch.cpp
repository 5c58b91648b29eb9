#include "shell/debugger_watch.h"

#include "gba/debug/sockets.h"
#include "gba/debug/stub.h"
#include "shell/tmb.h"

namespace {

// Ten looks a second cost nothing, and a person who turns from the debugger to the menu takes longer.
constexpr int kLeavingLookMs = 100;

}  // namespace

DebuggerWatch::DebuggerWatch() {
    owedReply_.setSingleShot(true);
    QObject::connect(&owedReply_, &QTimer::timeout, [] { tmb->OnIdle(); });
    QObject::connect(&arrivals_, &QSocketNotifier::activated, [] { tmb->OnIdle(); });
    leaving_.setInterval(kLeavingLookMs);
    QObject::connect(&leaving_, &QTimer::timeout, [] { tmb->watchDebuggerConnection(); });
}

void DebuggerWatch::setEnabled(bool enabled) {
    if (enabled && !arrivals_.isEnabled())
        arrivals_.setSocket(gbaDebugStubSocket.get());
    arrivals_.setEnabled(enabled);
    if (enabled && gbaDebugStubReplyPending)
        owedReply_.start(0);
}

void DebuggerWatch::lookForLeaving(bool look) {
    if (!look)
        leaving_.stop();
    else if (!leaving_.isActive())  // it is asked often, and a fresh start would put the next look off each time
        leaving_.start();
}
