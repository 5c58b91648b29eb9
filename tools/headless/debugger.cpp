/*
 * Ties a debugger to the Advance's stub: connectDebugger must succeed first, and serveDebugger
 * then runs before each frame until it returns false.
 */
#include "headless/debugger.h"

#include "common/host.h"
#include "gba/debug/sockets.h"
#include "gba/debug/stub.h"

bool connectDebugger(u16 port) {
    DebuggerListener listener = listenForDebugger(port, Reach::ThisMachine);
    if (!listener.socket)
        return refuse(listener.failure);
    FileDescriptor connection = waitForDebugger(listener);
    if (!connection)
        return refuse(Message::ErrorListeningOnSocket);

    gbaDebugStubInstallSockets();
    gbaDebugStubAttach(std::move(listener), std::move(connection));
    return true;
}

bool serveDebugger() {
    gbaDebugStubWatchConnection();
    while (gbaDebuggerStopped) {
        // With a reply still owed there is no wait, as the debugger may itself be waiting for it.
        if (!gbaDebugStubReplyPending)
            waitUntilReadable(gbaDebugStubSocket);
        gbaDebugStubServe();
    }
    return gbaDebugStubReplyPending;
}
