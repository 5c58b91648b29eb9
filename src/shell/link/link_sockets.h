// The connections of link play, which only its own files touch.
#pragma once

#include "common/file_descriptor.h"
#include "common/types.h"
#include "shell/link/link_packets.h"

#include <array>
#include <span>

// The server's listening socket, or the client's connection to the server.
inline FileDescriptor linkSocket;
inline std::array<FileDescriptor, kLinkMaxClients> linkClientSockets;

FileDescriptor makeLinkSocket();

// All of it, or false.
bool sendAll(const FileDescriptor& socket, ByteView bytes);
