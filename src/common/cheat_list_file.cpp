/*
 * Writes a cheat list as a version, a form, a count and the list's bytes, and on reading checks
 * the version, form and size before the caller takes the list in.
 */
#include "common/cheat_list_file.h"

#include "common/byte_writer.h"
#include "common/files.h"
#include "common/host.h"

bool writeCheatListFile(const Path& path, s32 count, ByteView list) {
    std::error_code error;
    // An empty list makes no new file, but a file that exists is rewritten, or its old cheats
    // would come back.
    if (count == 0 && !std::filesystem::exists(path, error))
        return true;
    ByteWriter file;
    file.write<s32>(kCheatListVersion);
    file.write<s32>(kCheatListWholeArray);
    file.write<s32>(count);
    file.bytes(list);
    return writeFileOrReport(path, file.data());
}

// Leaves the reader at the count. A file too short for both fields gets past the refusals with the
// reader failed, so the caller has to ask ok() as well.
std::optional<s32> readCheatListForm(ByteReader& file, CheatListOwner owner, std::optional<s32> olderForm) {
    const bool advance = owner == CheatListOwner::Advance;
    const size_t ownBytes = advance ? kAdvanceCheatListBytes : kGameBoyCheatListBytes;
    const size_t otherBytes = advance ? kGameBoyCheatListBytes : kAdvanceCheatListBytes;
    // Measured before the first field is read, so the reader must stand at the file's start and
    // the size constants must include the header.
    const size_t fileBytes = file.remaining();

    const s32 version = file.read<s32>();
    if (file.ok() && version != kCheatListVersion) {
        refuse(Message::UnsupportedCheatListVersion, version);
        return std::nullopt;
    }
    const s32 form = file.read<s32>();
    if (file.ok() && form != kCheatListWholeArray && form != olderForm) {
        refuse(Message::UnsupportedCheatListType, form);
        return std::nullopt;
    }
    if (file.ok() && form == kCheatListWholeArray && fileBytes != ownBytes) {
        if (fileBytes == otherBytes)
            refuse(Message::UnsupportedCheatListType, form);
        return std::nullopt;
    }
    return form;
}
