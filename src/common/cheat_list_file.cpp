#include "common/cheat_list_file.h"

#include "common/byte_writer.h"
#include "common/files.h"

bool writeCheatListFile(const Path& path, s32 count, ByteView list) {
    std::error_code error;
    if (count == 0 && !std::filesystem::exists(path, error))
        return true;
    ByteWriter file;
    file.write<s32>(kCheatListVersion);
    file.write<s32>(kCheatListWholeArray);
    file.write<s32>(count);
    file.bytes(list);
    return writeFileOrReport(path, file.data());
}
