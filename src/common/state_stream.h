// Where a save state's bytes are kept: in a gzip file, or for rewind in a block of memory that starts with "TMB " and
// the length of the gzip data behind it. A machine builds or parses the whole stream in memory.
#pragma once

#include "common/gzip.h"
#include "common/path.h"
#include "common/types.h"

#include <optional>

// Nothing when the file cannot be opened. A file that is not compressed is read as it is.
std::optional<Inflated> readGzipFile(const Path& path);

// A failure is reported, and keeps the old file.
bool writeGzipFile(const Path& path, ByteView stream);

// A block with a wrong magic or an impossible length gives no bytes.
Inflated memoryGzipRead(ByteView block);

// False, with the block untouched, when the stream does not fit.
bool memoryGzipWrite(std::span<u8> block, ByteView stream);
