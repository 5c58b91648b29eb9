// Walks the members of a zip or 7z archive. Any other file is an archive of one member: itself, unpacked if it is gzip.
#pragma once

#include "common/path.h"
#include "common/types.h"

#include <memory>
#include <optional>
#include <string>

class ArchiveReader {
public:
    enum class Step { Member, End, Damaged };

    // Null when the file cannot be opened.
    static std::unique_ptr<ArchiveReader> open(const Path& path);
    virtual ~ArchiveReader() = default;

    // Moves to the next member, at first to the first.
    virtual Step next() = 0;

    virtual std::string name() const = 0;

    // The member's first `limit` bytes, or nothing when they are cut or damaged.
    virtual std::optional<Bytes> read(size_t limit) = 0;
};
