// IPS patches: a list of records, each of which puts bytes, or a run of one byte, at an offset in the image.
#pragma once

#include "common/path.h"
#include "common/types.h"

// A missing file, or one that is no patch, changes nothing and gives false; a cut patch is applied as far as it goes.
// The image doubles, with zeros, until every record lies inside it.
bool applyIpsPatch(const Path& patchPath, Bytes& image);

// For a buffer that cannot grow: what lies beyond it is dropped.
bool applyIpsPatch(const Path& patchPath, std::span<u8> image);
