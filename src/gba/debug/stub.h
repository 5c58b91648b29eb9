// The stub through which GDB controls the Advance. It knows no socket: bytes come and go through the hooks, so a test
// or a fuzzer can stand in for the debugger.
#pragma once

#include <optional>
#include <span>
#include <string_view>

// The debugger holds the machine: whoever runs it serves the stub instead.
inline bool gbaDebuggerStopped = false;

// The debugger has let the machine run, and waits to hear that it has stopped.
inline bool gbaDebugStubReplyPending = false;

// Neither may wait. Sending gives false, and receiving nothing, once the connection is lost; 0 bytes mean "not yet".
inline bool (*gbaDebugStubSendHook)(std::string_view bytes) = nullptr;
inline std::optional<size_t> (*gbaDebugStubReceiveHook)(std::span<char> buffer) = nullptr;

inline bool (*gbaDebugStubWaitHook)() = nullptr;
inline void (*gbaDebugStubCloseHook)() = nullptr;

// While the debugger holds the machine: sends the stop reply if one is owed, answers what has arrived, and returns.
void gbaDebugStubServe();

// Lets the machine go, and leaves nothing of the debugger behind: no write watch, no owed reply, no half packet.
void gbaDebugStubEndSession();

// The same, with a message, and then what "Disconnect" does: the close hook. A connection whose debugger has gone is
// good for nothing, and while it stays open no other debugger can come in.
void gbaDebugStubConnectionLost();
