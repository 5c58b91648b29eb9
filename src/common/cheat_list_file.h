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

// Both machines write the same version and form, so only the length of a whole list tells whose it is: 100 codes of
// 84 bytes on the Advance, 100 of 64 on the 8-bit machine.
enum class CheatListOwner { Advance, GameBoy };
constexpr size_t kAdvanceCheatListBytes = kCheatListHeaderBytes + 100 * 84;
constexpr size_t kGameBoyCheatListBytes = kCheatListHeaderBytes + 100 * 64;
constexpr size_t kCheatListReadLimit = kAdvanceCheatListBytes + 1;  // enough to see that a file is longer than either

// An empty list writes nothing where there is no file yet; where there is one, it is written, so that the codes the
// player deleted do not come back. A failed write is reported.
bool writeCheatListFile(const Path& path, s32 count, ByteView list);

// Reads the version and the form of the list from the start of the whole file. Another version, a form that is neither
// the whole array nor `olderForm`, or the whole array of the other machine, is refused with a message, and gives
// nothing; so does, without a message, a whole array of any other length. `olderForm` is left for the caller's checks.
std::optional<s32> readCheatListForm(ByteReader& file, CheatListOwner owner,
                                     std::optional<s32> olderForm = std::nullopt);
