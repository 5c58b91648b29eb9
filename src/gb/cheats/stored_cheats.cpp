/*
 * Stores the cheat list in a save state and reads it back in two steps: dmgCheatReadState collects
 * the cheats without touching the machine, and commit installs them. States from version 9 hold
 * finished entries, while versions 2 to 8 hold typed texts that are parsed at commit.
 */
#include "gb/cheats/stored_cheats.h"

namespace {

constexpr int kFirstVersionWithCheats = 2;
constexpr int kFirstVersionWithEntries = 9;

// A negative count reads as a huge unsigned one and fails too. Zero after a failure keeps the
// callers' loops from running.
u32 readCount(ByteReader& stream) {
    const u32 count = stream.read<u32>();
    if (count > kDmgMaxCheats)
        stream.fail();
    return stream.ok() ? count : 0;
}

DmgCheatEntry readEntry(ByteReader& stream) {
    std::array<u8, sizeof(DmgCheatEntry)> bytes{};
    stream.readInto(bytes);
    auto entry = loadLe<DmgCheatEntry>(bytes.data());
    entry.code.back() = entry.description.back() = '\0';
    entry.enabled = entry.enabled != 0;
    return entry;
}

}  // namespace

void dmgCheatWriteState(ByteWriter& stream) {
    stream.write<s32>(dmgCheatCount);
    stream.bytes({reinterpret_cast<const u8*>(dmgCheatList.data()), dmgCheatCount * sizeof(DmgCheatEntry)});
}

std::optional<DmgStoredCheats> dmgCheatReadState(ByteReader& stream, int version) {
    if (version < kFirstVersionWithCheats)
        return std::nullopt;

    DmgStoredCheats cheats;
    if (version >= kFirstVersionWithEntries) {
        for (u32 left = readCount(stream); left > 0; --left)
            cheats.entries.push_back(readEntry(stream));
        return cheats;
    }
    for (const auto add : {dmgCheatAddGameGenie, dmgCheatAddGameShark}) {
        // Each device's section opens with a flag, and a count follows only if it is set. Game
        // Genie codes come first.
        const bool present = stream.read<s32>();
        for (u32 left = present ? readCount(stream) : 0; left > 0; --left) {
            const std::string description = stream.text(100);
            cheats.typed.push_back({add, stream.text(20), description});
        }
    }
    return cheats;
}

void DmgStoredCheats::commit() const {
    std::ranges::copy(entries, dmgCheatList.begin());
    // For an early version this empties the list, and the typed codes are then appended to it.
    dmgCheatCount = entries.size();
    dmgCheatRebuildMap();
    for (const Typed& cheat : typed)
        cheat.add(cheat.code, cheat.description);
}
