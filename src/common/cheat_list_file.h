// The cheat list file that both machines keep: its version, the form of the list, the number of codes in use, and then
// the whole array of codes as it stands in memory.
#pragma once

#include "common/byte_reader.h"
#include "common/path.h"
#include "common/types.h"

#include <optional>

constexpr s32 kCheatListVersion = 1;
constexpr s32 kCheatListWholeArray = 1;
constexpr size_t kCheatListHeaderBytes = 12;

// An empty list writes nothing where there is no file yet; where there is one, it is written, so that the codes the
// player deleted do not come back. A failed write is reported.
bool writeCheatListFile(const Path& path, s32 count, ByteView list);

// Reads the version and the form of the list. Another version, or a form that is neither the whole array nor
// `olderForm`, is refused with a message, and gives nothing. A short file is left for the caller's checks to find.
std::optional<s32> readCheatListForm(ByteReader& file, std::optional<s32> olderForm = std::nullopt);
