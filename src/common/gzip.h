// The gzip format, whole buffers at a time.
#pragma once

#include "common/types.h"

struct Inflated {
    Bytes bytes;          // as much as could be had
    bool intact = false;  // nothing was cut, damaged or over the limit
};

bool isGzip(ByteView data);

// Members that follow one another read as one stream, and data that is not gzip passes through unchanged.
Inflated gzipDecompress(ByteView data, size_t limit);

constexpr int kGzipFastest = 1;
constexpr int kGzipUsual = 6;

Bytes gzipCompress(ByteView data, int level);
