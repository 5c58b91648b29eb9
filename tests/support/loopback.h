// A test's own end of a connection to a server on the loopback address, as a debugger or a link peer makes one.
#pragma once

#include "common/file_descriptor.h"
#include "common/types.h"

// Connected, or a failed expectation and an unconnected socket.
FileDescriptor connectToLoopback(u16 port);
