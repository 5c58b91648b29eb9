// Writes an AVI file: the header, then frames and sound blocks in the order they come, then their index.
#pragma once

#include "common/byte_writer.h"
#include "platform/avi_header.h"
#include "platform/growing_file.h"

#include <limits>

// Sizes and offsets have 32 bits.
constexpr u32 kLargestAviFile = std::numeric_limits<u32>::max();

// Once a step has failed, all later ones do. What was written until then can still be finished.
class AviFile {
public:
    explicit AviFile(u32 largestSize = kLargestAviFile) : largestSize_(largestSize) {}

    [[nodiscard]] bool create(const Path& path) { return succeeded(file_.create(path)); }

    // Both come before the first frame.
    [[nodiscard]] bool setUpVideo(int width, int height, AviCodec codec);
    [[nodiscard]] bool setUpSound(int sampleRate);

    [[nodiscard]] bool appendFrame(ByteView encodedPicture);
    [[nodiscard]] bool appendSound(ByteView samples);

    [[nodiscard]] bool finish();

    const AviHeader& header() const { return header_; }

private:
    bool succeeded(bool result);
    bool writeHeader() { return file_.overwriteStart(header_.encode()); }
    bool appendChunk(std::string_view name, ByteView contents);

    u32 largestSize_;
    GrowingFile file_;
    AviHeader header_;
    ByteWriter index_;
    bool failed_ = false;
};
