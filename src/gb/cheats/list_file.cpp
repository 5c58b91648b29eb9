// The 8-bit machine's cheat list file (".clt") and the GameShark's code files (".gcf").
#include "common/byte_reader.h"
#include "common/cheat_list_file.h"
#include "common/files.h"
#include "common/host.h"
#include "gb/cheats/cheat_list.h"

namespace {

// The file holds all 100 slots, used or not, so its size is fixed. A change to the entry's layout
// or to kDmgMaxCheats stops the build here.
static_assert(kCheatListHeaderBytes + sizeof dmgCheatList == kGameBoyCheatListBytes);

constexpr size_t kCodeCountOffset = 24;
constexpr size_t kCodeDescriptionBytes = 12;
constexpr size_t kCodeTextBytes = 8;
constexpr size_t kCodeBytes = 2 + kCodeDescriptionBytes + kCodeTextBytes;

}  // namespace

bool dmgCheatSaveList(const Path& path) {
    return writeCheatListFile(path, dmgCheatCount,
                              {reinterpret_cast<const u8*>(dmgCheatList.data()), sizeof dmgCheatList});
}

bool dmgCheatLoadList(const Path& path) {
    const auto bytes = readFile(path, kCheatListReadLimit);
    if (!bytes)
        return false;
    ByteReader file(*bytes);
    if (!readCheatListForm(file, CheatListOwner::GameBoy))
        return false;
    const s32 count = file.read<s32>();
    // Reads into a copy, so a cut file or a bad count leaves the present list as it was.
    auto list = dmgCheatList;
    file.readInto({reinterpret_cast<u8*>(list.data()), sizeof list});
    if (!file.ok() || count < 0 || count > kDmgMaxCheats)
        return false;

    // The file's bytes are not trusted to end their texts or to hold a plain 0 or 1 as the flag.
    for (DmgCheatEntry& entry : list) {
        entry.code.back() = entry.description.back() = '\0';
        entry.enabled = entry.enabled != 0;
    }
    dmgCheatList = list;
    dmgCheatCount = count;
    dmgCheatNextCode = 0;
    dmgCheatRebuildMap();
    return true;
}

bool dmgCheatImportGameSharkCodes(const Path& path) {
    const auto bytes = readFile(path);
    if (!bytes)
        return refuse(Message::CannotOpenFile, path);
    ByteReader file(*bytes);
    file.seek(kCodeCountOffset);
    const u16 count = file.read<u16>();
    // A record takes 22 bytes, so 45 remaining bytes hold two, and a count of three is refused.
    if (!file.ok() || file.remaining() / kCodeBytes < count)  // a cut file must not cost the user the list
        return refuse(Message::UnsupportedCodeFile, path);

    dmgCheatClear();
    for (u16 code = 0; code < count; ++code) {
        if (dmgCheatCount == kDmgMaxCheats) {
            hostErrorBox(Message::TooManyCheats);  // once, not for every code that is left
            break;
        }
        file.skip(2);
        // The description precedes the code in the file. It needs a statement of its own, because
        // the order in which two call arguments are read is unspecified.
        const std::string description = file.text(kCodeDescriptionBytes);
        // A malformed code is reported and left out, and the import goes on.
        dmgCheatAddGameShark(file.text(kCodeTextBytes), description);
    }
    // Adding a code switches it on, hence this second pass.
    for (int index = 0; index < dmgCheatCount; ++index)
        dmgCheatSwitchOff(index);
    return true;
}
