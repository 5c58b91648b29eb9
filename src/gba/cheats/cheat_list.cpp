/*
 * Keeps the cheat list and moves it to and from list files and save states. Entries are appended
 * with the memory value they will replace, so that a later removal can put it back. Both readers
 * build a copy of the list, tidy it, and only then let it take over: a file through `replaceList`,
 * a state through the staged fields. Enabling, disabling, removing, clearing or replacing also
 * zeroes the hook address and the pending lines, which belong to the list as it was.
 */
#include "gba/cheats/cheat_list.h"

#include "common/cheat_list_file.h"
#include "common/files.h"
#include "common/host.h"
#include "gba/cheats/code_formats.h"
#include "gba/cheats/rom_patches.h"
#include "gba/state/state_versions.h"
#include "processor/bus.h"

#include <algorithm>

namespace {

using namespace cheat_type;

constexpr s32 kRecords = 0;  // an older form, which is read but never written
// Seven words of 4 bytes, then 20 and 32 bytes of text. That is 4 less than a `CheatEntry`,
// because `rawAddress` is not stored.
constexpr size_t kRecordBytes = 80;

template <size_t Size> void readText(ByteReader& stream, std::array<char, Size>& text) {
    std::ranges::copy(asText(stream.bytes(Size)), text.begin());
}

// Clearing first zeroes the bytes behind the text, which are saved with the entry. At most `Size -
// 1` characters are copied, so a longer text is cut and the field still ends in a zero.
template <size_t Size> void setText(std::array<char, Size>& field, std::string_view text) {
    field = {};
    text.copy(field.data(), Size - 1);
}

// The older form of an entry, which knows only one address.
CheatEntry readShortRecord(ByteReader& stream) {
    CheatEntry entry{};
    entry.format = stream.read<s32>();
    entry.type = stream.read<s32>();
    // A whole word here, although the entry keeps a single byte.
    entry.status = stream.read<s32>();
    entry.enabled = stream.read<s32>() != 0;
    entry.address = entry.rawAddress = stream.read<u32>();
    entry.value = stream.read<u32>();
    entry.oldValue = stream.read<u32>();
    readText(stream, entry.codeText);
    readText(stream, entry.description);
    return entry;
}

// The bytes go straight over the entries, so the layout of `CheatEntry` is the format: 100 entries
// of 84 bytes, used or not.
void readWholeArray(ByteReader& stream, GbaCheatArray& list) {
    stream.readInto({reinterpret_cast<u8*>(list.data()), sizeof list});
}

// Types 0 to 2 are the raw writes of a byte, a halfword and a word, whose text can be told from their numbers.
void restoreCodeText(CheatEntry& entry) {
    // The value gets two, four or eight digits: type 1 at 0x02000010 with value 0x63 has a width
    // of 2 << 1 = 4 and becomes "02000010:0063". A text that is already there stays.
    if (entry.codeText[0] == 0 && entry.type >= Write8 && entry.type <= Write32)
        setText(entry.codeText, formatText("%08x:%0*x", entry.address, 2 << entry.type, entry.value));
}

// Whatever a file held, its entries come in with sound flags and texts, and with nothing applied.
void tidy(GbaCheatArray& list, int count) {
    for (CheatEntry& entry : list) {
        entry.enabled = entry.enabled != 0;
        // A text from a file may fill its field to the last byte; readers that look for a
        // terminator would run on into the next field.
        entry.codeText.back() = entry.description.back() = 0;
    }
    for (CheatEntry& entry : std::span(list).first(count)) {
        // A stored applied bit would speak of a ROM patch that is not in now.
        entry.status = 0;
        restoreCodeText(entry);
    }
}

// Gives the `oldValue` of a new entry, read as wide as the entry writes. Other types have no
// single value to put back and get 0.
u32 currentValue(s32 type, u32 address) {
    switch (type) {
    case Write8: return gbaReadByte(address);
    case Write16:
    case RawWrite16: return gbaReadHalf(address);
    case Write32:
    case RawWrite32: return gbaReadWord(address);
    default: return 0;
    }
}

bool inCartridge(u32 address) {
    return (address & 0xFF000000) >= 0x08000000;
}

// Uses the same widths as `currentValue`. A bus write cannot change the ROM, so raw writes to
// cartridge addresses go back through the ROM store instead.
void restore(CheatEntry& entry) {
    const u32 a = entry.address, old = entry.oldValue;
    switch (entry.type) {
    case Write8: gbaWriteByte(a, old); break;
    case Write16: gbaWriteHalf(a, old); break;
    case Write32: gbaWriteWord(a, old); break;
    case RawWrite16: inCartridge(a) ? gbaCheatRomStore16(a, old) : gbaWriteHalf(a, old); break;
    case RawWrite32: inCartridge(a) ? gbaCheatRomStore32(a, old) : gbaWriteWord(a, old); break;
    default: gbaCheatTakeBackPatch(entry); break;
    }
}

// A new list takes over from the old one.
void replaceList(const GbaCheatArray& list, int count) {
    // This must come before the assignment, while the entries that describe the old patches still
    // exist.
    gbaCheatUndoPatches();
    gbaCheatList = list;
    gbaCheatCount = count;
    gbaCheatHookAddress = 0;
    gbaCheatPendingLines = 0;
    // A list without a key of its own leaves the present key in force.
    if (const auto key = gbaCheatCbaKeyOfList(std::span(list).first(count)))
        gbaCheatCbaKey = key;
}

}  // namespace

void gbaCheatAdd(std::string_view code, std::string_view description, u32 address, u32 rawAddress, u32 value,
                 s32 format, s32 type) {
    if (gbaCheatCount >= kMaxGbaCheats)
        return;
    CheatEntry& entry = gbaCheatList[gbaCheatCount];
    entry.format = format;
    entry.type = type;
    entry.rawAddress = rawAddress;
    entry.value = value;
    entry.address = address;
    setText(entry.codeText, code);
    setText(entry.description, description);
    entry.enabled = 1;
    entry.status = 0;
    // Read while the entry has not run yet; afterwards memory could already hold the cheat's own
    // value.
    entry.oldValue = currentValue(type, address);
    ++gbaCheatCount;
}

void gbaCheatRemove(int index, bool restoring) {
    if (index < 0 || index >= gbaCheatCount)
        return;
    // The shift below overwrites this entry, so it has to be undone first.
    if (restoring)
        restore(gbaCheatList[index]);
    // With five entries, removing index 1 moves 2 to 4 down to 1 to 3. Slot 4 keeps its old
    // content, but lies past the new count.
    std::shift_left(gbaCheatList.begin() + index, gbaCheatList.begin() + gbaCheatCount, 1);
    --gbaCheatCount;
    gbaCheatHookAddress = 0;
    gbaCheatPendingLines = 0;
}

void gbaCheatEnable(int index) {
    if (index < 0 || index >= gbaCheatCount)
        return;
    gbaCheatList[index].enabled = 1;
    gbaCheatHookAddress = 0;
    gbaCheatPendingLines = 0;
}

void gbaCheatDisable(int index) {
    if (index < 0 || index >= gbaCheatCount)
        return;
    gbaCheatTakeBackPatch(gbaCheatList[index]);
    gbaCheatList[index].enabled = 0;
    gbaCheatHookAddress = 0;
    gbaCheatPendingLines = 0;
}

void gbaCheatClear() {
    gbaCheatCount = 0;
    gbaCheatHookAddress = 0;
    gbaCheatPendingLines = 0;
    gbaCheatRomPatchSlots = {};
    gbaCheatCbaKey.reset();
}

bool gbaCheatWriteListFile(const Path& path) {
    // The whole array is written, including the entries past the count, so the file's size does
    // not depend on the count.
    return writeCheatListFile(path, gbaCheatCount,
                              {reinterpret_cast<const u8*>(gbaCheatList.data()), sizeof gbaCheatList});
}

bool gbaCheatReadListFile(const Path& path) {
    static_assert(kCheatListHeaderBytes + sizeof gbaCheatList == kAdvanceCheatListBytes);
    const auto bytes = readFile(path, kCheatListReadLimit);
    if (!bytes)
        return false;
    ByteReader file(*bytes);
    const auto listType = readCheatListForm(file, CheatListOwner::Advance, kRecords);
    if (!listType)
        return false;
    const s32 count = file.read<s32>();
    // The count is checked before it is used as a length: it bounds the writes into the array, and
    // a negative one would turn huge in the unsigned product below.
    if (!file.ok() || count < 0 || count > kMaxGbaCheats)
        return false;

    // Work on a copy, so that a file that ends early leaves the running list alone. Starting from
    // the current list also gives the slots past the count their content when short records fill
    // only the first ones.
    GbaCheatArray list = gbaCheatList;
    if (*listType == kCheatListWholeArray) {
        readWholeArray(file, list);
    } else {
        if (file.remaining() < count * kRecordBytes)
            return false;
        std::generate_n(list.begin(), count, [&] { return readShortRecord(file); });
    }
    if (!file.ok())
        return false;
    tidy(list, count);
    replaceList(list, count);
    return true;
}

void gbaCheatSaveState(ByteWriter& stream) {
    // Count first, then the array: `gbaCheatReadState` takes them in this order.
    writeStateFields({gbaCheatCount, gbaCheatList}, stream);
}

void gbaCheatReadState(ByteReader& stream, int version, StagedState& staged) {
    const s32 count = stream.read<s32>();
    if (count < 0 || count > kMaxGbaCheats)
        return stream.fail();

    GbaCheatArray list = gbaCheatList;
    if (version >= state_version::WholeCheatArray)
        readWholeArray(stream, list);
    else
        std::generate_n(list.begin(), count, [&] { return readShortRecord(stream); });
    tidy(list, count);

    // The same steps as `replaceList`, but handed to `staged` instead of being done here, again
    // with the undoing of the old patches ahead of the new list.
    gbaCheatStageUndo(staged);
    staged.set(gbaCheatCount, count);
    staged.set(gbaCheatList, list);
    staged.set(gbaCheatHookAddress, 0);
    staged.set(gbaCheatPendingLines, 0);
    if (const auto key = gbaCheatCbaKeyOfList(std::span(list).first(count)))
        staged.set(gbaCheatCbaKey, key);
}
