#include "common/gzip.h"

#include <algorithm>
#include <new>

#define ZLIB_CONST
#include <zlib.h>

namespace {

constexpr int kGzipWindow = MAX_WBITS + 16;  // asks zlib for the gzip header and trailer
constexpr int kMemoryLevel = 8;

}  // namespace

bool isGzip(ByteView data) {
    return data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B;
}

Inflated gzipDecompress(ByteView data, size_t limit) {
    if (!isGzip(data))
        return {{data.begin(), data.begin() + std::min(data.size(), limit)}, data.size() <= limit};

    z_stream stream{};
    stream.next_in = data.data();
    stream.avail_in = data.size();

    // There is room for one byte more than the limit, to tell a stream that ends at it from one that passes it.
    Bytes bytes;
    size_t filled = 0;
    int status = inflateInit2(&stream, kGzipWindow);
    while (status == Z_OK && filled <= limit) {
        if (filled == bytes.size())
            bytes.resize(std::min(2 * filled + 0x40000, limit + 1));
        stream.next_out = &bytes[filled];
        stream.avail_out = bytes.size() - filled;
        status = inflate(&stream, Z_NO_FLUSH);
        filled = bytes.size() - stream.avail_out;
        if (status == Z_STREAM_END && isGzip({stream.next_in, stream.avail_in}))
            status = inflateReset(&stream);
    }
    inflateEnd(&stream);

    bytes.resize(std::min(filled, limit));
    return {std::move(bytes), status == Z_STREAM_END && filled <= limit};
}

Bytes gzipCompress(ByteView data, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, kGzipWindow, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();

    gz_header header{};
    header.os = 11;  // the same on every host, so that equal states are equal files
    deflateSetHeader(&stream, &header);

    // With room for the worst case, one call finishes the stream.
    Bytes packed(deflateBound(&stream, data.size()));
    stream.next_in = data.data();
    stream.avail_in = data.size();
    stream.next_out = packed.data();
    stream.avail_out = packed.size();
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}
