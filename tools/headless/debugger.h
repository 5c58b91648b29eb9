// --gdb: the Advance runs only as a debugger on this machine tells it to.
#pragma once

#include "common/types.h"

// Waits for the connection. A failure has been reported.
bool connectDebugger(u16 port);

// Answers the debugger for as long as it holds the machine. True when it lets the game run, false once it has left.
bool serveDebugger();
