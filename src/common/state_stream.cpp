/*
 * Compresses and unpacks save states, in files or in memory blocks, with one limit on the unpacked
 * size.
 */
#include "common/state_stream.h"

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/files.h"

namespace {

constexpr std::string_view kBlockMagic = "TMB ";
constexpr size_t kLargestStream = 8 << 20;  // ten times any real state

}  // namespace

std::optional<Inflated> readGzipFile(const Path& path) {
    // The extra byte keeps a longer file from looking like one of exactly the limit.
    const auto file = readFile(path, kLargestStream + 1);
    if (!file)
        return std::nullopt;
    return gzipDecompress(*file, kLargestStream);
}

bool writeGzipFile(const Path& path, ByteView stream) {
    return writeFileOrReport(path, gzipCompress(stream, kGzipUsual));
}

Inflated memoryGzipRead(ByteView block) {
    ByteReader reader(block);
    if (reader.text(kBlockMagic.size()) != kBlockMagic)
        return {};
    const ByteView packed = reader.bytes(reader.read<u32>());
    // The length comes from the block itself, so the reader is checked before the packed bytes are
    // used.
    return reader.ok() ? gzipDecompress(packed, kLargestStream) : Inflated{};
}

bool memoryGzipWrite(std::span<u8> block, ByteView stream) {
    // Rewind does this between two frames, so speed counts for more than size.
    const Bytes packed = gzipCompress(stream, kGzipFastest);

    ByteWriter scratch;
    scratch.text(kBlockMagic);
    scratch.write<u32>(packed.size());
    scratch.bytes(packed);
    // The scratch copy leaves the block alone on failure. Data that would fill the block exactly
    // is refused too.
    if (scratch.size() >= block.size())
        return false;
    std::ranges::copy(scratch.data(), block.begin());
    return true;
}
