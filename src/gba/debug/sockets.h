// The stub's way to the debugger: a TCP connection. Only the functions that say so ever wait.
#pragma once

#include "common/file_descriptor.h"
#include "common/messages.h"
#include "common/types.h"

constexpr u16 kDefaultDebuggerPort = 55555;

// They stay open until the close hook runs: on "Disconnect", at the end of a game, and once the debugger has gone.
inline FileDescriptor gbaDebugStubListenSocket;
inline FileDescriptor gbaDebugStubSocket;

inline int gbaDebugStubPort = kDefaultDebuggerPort;  // the first that `gbaDebugStubWaitForConnection` tries

enum class Reach { ThisMachine, EveryInterface };

struct DebuggerListener {
    FileDescriptor socket;
    u16 port = 0;       // the real one, also when 0 left the choice to the system
    Message failure{};  // why there is no socket
};

DebuggerListener listenForDebugger(u16 port, Reach reach);

// No socket when nobody is waiting.
FileDescriptor acceptDebugger(const DebuggerListener& listener);

// Says on the standard error stream where it listens, and waits until somebody connects.
FileDescriptor waitForDebugger(const DebuggerListener& listener);

// Waits until something has arrived, or the other side has gone.
void waitUntilReadable(const FileDescriptor& socket);

// Gives the stub its connection, and the machine to the debugger.
void gbaDebugStubAttach(DebuggerListener listener, FileDescriptor connection);

// Nothing is read while the game runs for the debugger, nor after it has detached. This notices if it has gone
// meanwhile, or has sent more than a debugger does then, and lets the connection go as a lost one.
void gbaDebugStubWatchConnection();

// Waits on the first free port, on every interface, unless there is a connection already. A failure has been printed.
bool gbaDebugStubWaitForConnection();

void gbaDebugStubCloseSockets();

// Points the stub's four hooks at the sockets.
void gbaDebugStubInstallSockets();
