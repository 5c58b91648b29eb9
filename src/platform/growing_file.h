// The file of a recording, which is too long to gather in memory. It grows at its end, and its header is written again
// once the sizes are known.
#pragma once

#include "common/file_descriptor.h"
#include "common/path.h"
#include "common/types.h"

class GrowingFile {
public:
    [[nodiscard]] bool create(const Path& path);  // empties a file that exists

    bool isOpen() const { return static_cast<bool>(file_); }
    u64 size() const { return size_; }

    // All or nothing: a full disk leaves no half block behind.
    [[nodiscard]] bool append(ByteView bytes);
    [[nodiscard]] bool overwriteStart(ByteView bytes);

    [[nodiscard]] bool close();

private:
    bool writeAt(u64 offset, ByteView bytes);

    FileDescriptor file_;
    u64 size_ = 0;
};
