/*
 * Wraps outgoing text into packets and recognises incoming ones a byte at a time. PacketParser
 * gathers text and checksum between calls to take and judges them once two checksum digits are in.
 */
#include "gba/debug/packets.h"

#include "common/text.h"

#include <charconv>
#include <numeric>

std::string framePacket(std::string_view text) {
    // Narrowing keeps the sum modulo 256: "OK" is 0x4F + 0x4B, so the packet is "$OK#9a".
    const u8 sum = std::accumulate(text.begin(), text.end(), 0);
    return '$' + std::string(text) + '#' + toHex({&sum, 1});
}

std::string toHex(ByteView bytes) {
    std::string digits;
    for (const u8 byte : bytes)
        digits += formatText("%02x", byte);
    return digits;
}

std::optional<Bytes> fromHex(std::string_view digits) {
    if (digits.size() % 2 != 0)
        return std::nullopt;
    Bytes bytes(digits.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char* const pair = &digits[2 * i];
        if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2)
            return std::nullopt;
    }
    return bytes;
}

PacketParser::Event PacketParser::take(char byte) {
    // Even binary data never holds a bare '$', so it starts a packet wherever it stands.
    if (byte == '$') {
        *this = {};
        place_ = Place::Text;
        return Event::None;
    }

    // Outside has to return at once, because checksum_ keeps its two digits until the next '$'.
    switch (place_) {
    case Place::Outside: return byte == '-' ? Event::ResendRequest : Event::None;
    case Place::Text: addToText(byte); break;
    case Place::Checksum: checksum_ += byte; break;
    }
    return checksum_.size() == 2 ? finish() : Event::None;
}

void PacketParser::addToText(char byte) {
    if (byte == '#') {
        place_ = Place::Checksum;
        return;
    }
    sum_ += byte;
    // The sum still covers bytes that no longer fit, so an overlong packet can be told from a
    // damaged one.
    overlong_ = text_.size() == kLongestPacketText;
    if (!overlong_)
        text_ += byte;
}

PacketParser::Event PacketParser::finish() {
    place_ = Place::Outside;
    // A checksum that is not hexadecimal yields nullopt, which also counts as unequal.
    if (fromHex(checksum_) != Bytes{sum_})
        return Event::Damaged;
    return overlong_ ? Event::Overlong : Event::Packet;
}
