// What the server and its clients say to each other on their one connection each. A client learns its number and the
// number of players, and later receives data packets; nothing in a packet is trusted before it is checked.
#pragma once

#include "common/types.h"

#include <array>
#include <optional>

constexpr int kLinkMaxClients = 3;
constexpr size_t kLinkWelcomeBytes = 4;
constexpr size_t kLinkPacketMaxBytes = 127;  // a packet's first byte is its whole length
constexpr u8 kLinkQuitCommand = 0xE0;

// Right after the server accepted the client.
struct LinkWelcome {
    int playerNumber = 0;  // 1 to 3
    int otherPlayers = 0;  // all but the server, at least the client's own number
};

std::array<u8, kLinkWelcomeBytes> encodeWelcome(LinkWelcome welcome);
std::optional<LinkWelcome> decodeWelcome(ByteView bytes);

// Once all players are there. Its last three bytes repeat those of the last welcome, and mean nothing.
std::array<u8, 4> encodeStart(LinkWelcome lastWelcome);

// A packet's first byte, when it is a length that any packet may have.
bool isLinkPacketLength(u8 length);

// What the client answers to a quit packet.
constexpr std::array<u8, 4> kLinkQuitReply{4, 0, 0, 0};

// A data packet: the transfer mode and each player's value, the server's first.
struct LinkData {
    bool quit = false;
    int transferMode = 0;
    std::array<u16, 4> playerValues{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
};

// For the client `self`, of the players 0 to `otherPlayers`. Nothing when the packet is too short for what it says.
std::optional<LinkData> decodeData(ByteView packet, int self, int otherPlayers);
