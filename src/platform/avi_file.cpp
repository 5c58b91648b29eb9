/*
 * Appends chunks to a growing file and notes each in an index kept in memory. The set-up methods
 * write the header, appending only updates its counts, and finishing adds the index and then
 * writes the header again with the final numbers.
 */
#include "platform/avi_file.h"

#include "common/sound_settings.h"

namespace {

constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kIndexEntryBytes = 16;
constexpr u32 kKeyFrame = 0x10;

// The index counts from the name of the list that holds the chunks.
constexpr u32 kFirstChunkOffset = 4;

Bytes chunkOf(std::string_view name, ByteView contents) {
    ByteWriter chunk;
    chunk.text(name);
    // Excludes the padding byte: contents of 5 bytes are recorded as 5 but take 8 + 5 + 1 = 14.
    chunk.write<u32>(contents.size());
    chunk.bytes(contents);
    chunk.zeros(contents.size() % 2);
    return chunk.take();
}

}  // namespace

bool AviFile::setUpVideo(int width, int height, AviCodec codec) {
    // Replaces the whole header, so a sample rate set earlier is lost: call this before
    // setUpSound.
    header_ = {.width = width, .height = height, .codec = codec};
    return succeeded(!failed_ && writeHeader());
}

bool AviFile::setUpSound(int sampleRate) {
    header_.sampleRate = sampleRate;
    return succeeded(!failed_ && writeHeader());
}

bool AviFile::appendFrame(ByteView encodedPicture) {
    if (!appendChunk(header_.codec == AviCodec::Uncompressed ? "00db" : "00dc", encodedPicture))
        return false;
    ++header_.frames;
    return true;
}

bool AviFile::appendSound(ByteView samples) {
    if (!appendChunk("01wb", samples))
        return false;
    header_.samples += samples.size() / kBytesPerStereoSample;
    return true;
}

// On a full disk the file goes without its index: it still plays, from its start.
bool AviFile::finish() {
    const Bytes index = chunkOf("idx1", index_.data());
    const bool indexed = file_.append(index);
    header_.indexBytes = indexed ? index.size() : 0;
    const bool headed = writeHeader();
    // Closing comes first, so that it is done even if the index or the header failed.
    return file_.close() && indexed && headed;
}

bool AviFile::succeeded(bool result) {
    failed_ |= !result;
    return result;
}

bool AviFile::appendChunk(std::string_view name, ByteView contents) {
    const Bytes chunk = chunkOf(name, contents);
    // Keeps room for the index with this chunk's entry, so that finish does not pass the limit.
    const u64 finishedSize = file_.size() + chunk.size() + kChunkHeaderBytes + index_.size() + kIndexEntryBytes;
    if (!succeeded(!failed_ && finishedSize <= largestSize_ && file_.append(chunk)))
        return false;

    index_.text(name);
    index_.write<u32>(kKeyFrame);
    index_.write<u32>(kFirstChunkOffset + header_.chunkBytes);
    index_.write<u32>(contents.size());
    header_.chunkBytes += chunk.size();
    return true;
}
