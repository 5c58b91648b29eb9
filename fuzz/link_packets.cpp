// What a client hears from the link server: the welcome, then packets that each begin with their own length, decoded
// for the player that the welcome named.

#include "shell/link/link_packets.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteView rest = fuzzInput(data, size);
    const auto welcome = decodeWelcome(rest.first(std::min(rest.size(), kLinkWelcomeBytes)));
    rest = rest.subspan(std::min(rest.size(), kLinkWelcomeBytes));
    const int self = welcome ? welcome->playerNumber : 1;
    const int others = welcome ? welcome->otherPlayers : 1;
    while (!rest.empty() && isLinkPacketLength(rest[0]) && rest[0] <= rest.size()) {
        const auto packet = decodeData(rest.first(rest[0]), self, others);
        if (packet && (packet->transferMode < 0 || packet->transferMode > 3))
            __builtin_trap();
        if (packet && packet->quit)
            break;
        rest = rest.subspan(rest[0]);
    }
    return 0;
}
