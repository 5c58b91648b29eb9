// The framing of GDB's remote protocol: "$text#cc", where cc is the sum of the text's bytes. TCP keeps no boundaries,
// so a packet may arrive in pieces, or glued to its neighbours.
#pragma once

#include "common/types.h"

#include <optional>
#include <string>
#include <string_view>

constexpr size_t kPacketBufferBytes = 1024;
constexpr size_t kLongestPacketText = kPacketBufferBytes - std::string_view("$#cc").size();

std::string framePacket(std::string_view text);

// Two digits to a byte. Reading takes either case, and gives nothing for any other text.
std::string toHex(ByteView bytes);
std::optional<Bytes> fromHex(std::string_view digits);

class PacketParser {
public:
    enum class Event {
        None,
        Packet,
        Overlong,  // arrived well, but does not fit
        Damaged,
        ResendRequest,
    };

    Event take(char byte);

    // Of the packet that has just ended.
    const std::string& text() const { return text_; }
    const std::string& checksum() const { return checksum_; }

private:
    enum class Place { Outside, Text, Checksum };

    void addToText(char byte);
    Event finish();

    Place place_ = Place::Outside;
    std::string text_;
    std::string checksum_;
    u8 sum_ = 0;
    bool overlong_ = false;
};
