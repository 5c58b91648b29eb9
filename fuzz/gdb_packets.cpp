// What a debugger sends the stub over its connection, in pieces of the sizes that the bytes themselves pick, while the
// Advance stops and runs as the packets ask.

#include "gba/core.h"
#include "gba/debug/stub.h"
#include "gba/lcd.h"
#include "support/fuzz_support.h"

#include <algorithm>

namespace {

ByteView unsent;
size_t piece = 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!startAdvance())
        return 0;
    unsent = fuzzInput(data, size);
    piece = size > 0 ? data[0] % 64 + 1 : 1;
    gbaDebugStubSendHook = [](std::string_view) { return true; };
    gbaDebugStubReceiveHook = [](std::span<char> buffer) -> std::optional<size_t> {
        if (unsent.empty())
            return std::nullopt;  // the debugger has gone
        const size_t count = std::min({piece, unsent.size(), buffer.size()});
        std::copy_n(unsent.begin(), count, buffer.begin());
        unsent = unsent.subspan(count);
        return count;
    };
    gbaDebuggerStopped = true;
    for (int turn = 0; turn < 200 && !unsent.empty(); ++turn) {
        if (gbaDebuggerStopped)
            gbaDebugStubServe();
        else
            gbaRunCycles(kGbaFrameCycles / 8);
    }
    gbaDebugStubEndSession();
    gbaDebugStubSendHook = nullptr;
    gbaDebugStubReceiveHook = nullptr;
    gbaFreeMemory();
    return 0;
}
