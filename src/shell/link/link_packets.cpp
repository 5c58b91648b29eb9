/*
 * Converts the link's handshake and data packets between little-endian bytes and structs, with the
 * decoders returning nothing for input that fails their checks.
 */
#include "shell/link/link_packets.h"

#include "common/byte_reader.h"

namespace {

constexpr size_t kServerValueOffset = 2;
constexpr size_t kOtherValuesOffset = 8;

}  // namespace

std::array<u8, kLinkWelcomeBytes> encodeWelcome(LinkWelcome welcome) {
    std::array<u8, kLinkWelcomeBytes> bytes{};
    storeLe<u16>(&bytes[0], static_cast<u16>(welcome.playerNumber));
    storeLe<u16>(&bytes[2], static_cast<u16>(welcome.otherPlayers));
    return bytes;
}

std::optional<LinkWelcome> decodeWelcome(ByteView bytes) {
    ByteReader reader(bytes);
    // Braces fix the order of the two reads, so the player number is taken from the first two
    // bytes.
    const LinkWelcome welcome{reader.read<u16>(), reader.read<u16>()};
    const bool sensible = 1 <= welcome.playerNumber && welcome.playerNumber <= welcome.otherPlayers &&
                          welcome.otherPlayers <= kLinkMaxClients;
    return reader.ok() && sensible ? std::optional(welcome) : std::nullopt;
}

std::array<u8, 4> encodeStart(LinkWelcome lastWelcome) {
    const auto welcome = encodeWelcome(lastWelcome);
    return {4, welcome[1], welcome[2], welcome[3]};
}

bool isLinkPacketLength(u8 length) {
    return length >= 2 && length <= kLinkPacketMaxBytes;
}

std::optional<LinkData> decodeData(ByteView packet, int self, int otherPlayers) {
    ByteReader reader(packet);
    const u8 length = reader.read<u8>();
    const u8 command = reader.read<u8>();
    if (!reader.ok() || length != packet.size())
        return std::nullopt;
    // Compared whole, before the mode is masked out and any value is read, so a quit packet needs
    // only its two leading bytes.
    if (command == kLinkQuitCommand)
        return LinkData{.quit = true};

    LinkData data{.transferMode = command & 3};
    reader.seek(kServerValueOffset);
    data.playerValues[0] = reader.read<u16>();
    if (otherPlayers > 1)  // a client alone with the server hears of nobody else
        reader.seek(kOtherValuesOffset);
    // The client's own value is left out of the packet, not padded: for client 2 of 3, bytes 8 and
    // 9 are player 1's, bytes 10 and 11 are player 3's, and entry 2 stays 0xFFFF.
    for (int player = 1; player <= otherPlayers; ++player)
        if (player != self)
            data.playerValues[player] = reader.read<u16>();
    return reader.ok() ? std::optional(data) : std::nullopt;
}
