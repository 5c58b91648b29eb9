// Whole files in and out. A file is never changed in place: the new one is written beside it and renamed over it, so
// a crash or a full disk leaves the old one as it was.
#pragma once

#include "common/path.h"
#include "common/types.h"

#include <optional>

constexpr size_t kLargestFile = 256 << 20;

// The file's first `limit` bytes, or nothing when it cannot be read.
std::optional<Bytes> readFile(const Path& path, size_t limit = kLargestFile);

// False only when nothing at all is there, so that a file which cannot be read is not taken for a missing one.
bool mayExist(const Path& path);

// The length that the folder gives for a file, for a message's "%d"; `fallback` when the folder cannot tell.
int fileLengthForMessage(const Path& path, size_t fallback);

// Replaces the file. False, with the old file kept, when any step fails.
[[nodiscard]] bool writeFileSafely(const Path& path, ByteView contents);

// The same, and a failure shows "Error creating file".
bool writeFileOrReport(const Path& path, ByteView contents);
