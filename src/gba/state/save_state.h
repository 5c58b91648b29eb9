// Save states: the whole machine as one stream, kept in a gzip file or, for rewind, in a block of memory.
//
// A state is read and checked to its end before any of it reaches the machine, so a refused one is reported and changes
// nothing.
#pragma once

#include "common/gzip.h"
#include "common/path.h"
#include "common/types.h"

bool gbaWriteStateFile(const Path& path);  // a failure is reported, and keeps the old file
bool gbaReadStateFile(const Path& path);   // silent when there is no such file

bool gbaWriteMemState(std::span<u8> block);  // false, with the block untouched, when the state does not fit
bool gbaReadMemState(ByteView block);

// The stream itself, uncompressed. `source` names it in the message for a damaged one.
Bytes gbaWriteStateStream();
bool gbaReadStateStream(const Inflated& stream, const Path& source);
