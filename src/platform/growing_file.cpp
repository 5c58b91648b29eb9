/*
 * Writes a file through a POSIX descriptor at explicit offsets, with size_ as the end of what was
 * written whole.
 */
#include "platform/growing_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <tuple>

bool GrowingFile::create(const Path& path) {
    // Without O_NONBLOCK, a pipe of that name would keep us waiting for a reader.
    file_ = FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666));
    size_ = 0;
    return isOpen();
}

bool GrowingFile::append(ByteView bytes) {
    if (writeAt(size_, bytes))
        return true;
    // writeAt moves size_ only on success, so it still marks the end of the last whole block.
    std::ignore = ::ftruncate(file_.get(), static_cast<off_t>(size_));
    return false;
}

bool GrowingFile::overwriteStart(ByteView bytes) {
    return writeAt(0, bytes);
}

bool GrowingFile::close() {
    const bool synced = ::fsync(file_.get()) == 0;
    return file_.close() && synced;
}

bool GrowingFile::writeAt(u64 offset, ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(file_.get(), bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (written > 0) {
            bytes = bytes.subspan(written);
            offset += written;
        } else if (written == 0 || errno != EINTR) {
            return false;
        }
    }
    // A rewritten header ends before the end of the file, and must not pull size_ back.
    size_ = std::max(size_, offset);
    return true;
}
