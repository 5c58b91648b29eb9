#include "gba/cheats/cheat_list.h"

#include "gba/state/state_versions.h"

#include <algorithm>

namespace {

template <size_t Size> void readText(ByteReader& stream, std::array<char, Size>& text) {
    std::ranges::copy(asText(stream.bytes(Size)), text.begin());
}

template <size_t Size> void setText(std::array<char, Size>& field, std::string_view text) {
    field = {};
    text.copy(field.data(), Size - 1);
}

// The older form of an entry, which knows only one address.
CheatEntry readShortRecord(ByteReader& stream) {
    CheatEntry entry{};
    entry.format = stream.read<s32>();
    entry.type = stream.read<s32>();
    entry.status = stream.read<s32>();
    entry.enabled = stream.read<s32>() != 0;
    entry.address = entry.rawAddress = stream.read<u32>();
    entry.value = stream.read<u32>();
    entry.oldValue = stream.read<u32>();
    readText(stream, entry.codeText);
    readText(stream, entry.description);
    return entry;
}

// Types 0 to 2 are the raw writes of a byte, a halfword and a word, whose text can be told from their numbers.
void restoreCodeText(CheatEntry& entry) {
    if (entry.codeText[0] == 0 && entry.type >= 0 && entry.type <= 2)
        setText(entry.codeText, formatText("%08x:%0*x", entry.address, 2 << entry.type, entry.value));
}

// Whatever a file held, its entries come in with sound flags and texts, and with nothing applied.
void tidy(GbaCheatArray& list, int count) {
    for (CheatEntry& entry : list) {
        entry.enabled = entry.enabled != 0;
        entry.codeText.back() = entry.description.back() = 0;
    }
    for (CheatEntry& entry : std::span(list).first(count)) {
        entry.status = 0;
        restoreCodeText(entry);
    }
}

}  // namespace

void gbaCheatSaveState(ByteWriter& stream) {
    writeStateFields({gbaCheatCount, gbaCheatList}, stream);
}

void gbaCheatReadState(ByteReader& stream, int version, StagedState& staged) {
    const s32 count = stream.read<s32>();
    if (count < 0 || count > kMaxGbaCheats)
        return stream.fail();

    GbaCheatArray list = gbaCheatList;
    if (version >= state_version::WholeCheatArray)
        stream.readInto({reinterpret_cast<u8*>(list.data()), sizeof list});
    else
        std::generate_n(list.begin(), count, [&] { return readShortRecord(stream); });
    tidy(list, count);

    staged.set(gbaCheatCount, count);
    staged.set(gbaCheatList, list);
    staged.set(gbaCheatHookAddress, 0);
}
