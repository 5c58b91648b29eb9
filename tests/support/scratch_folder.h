// A folder of a test's own, removed with all it holds when the test ends.
#pragma once

#include "common/path.h"
#include "common/types.h"

#include <string_view>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const Path& path() const { return path_; }
    Path operator/(const Path& name) const { return path_ / name; }

    Path write(const Path& name, ByteView contents) const;
    Path write(const Path& name, std::string_view contents) const;
    Bytes read(const Path& name) const;  // empty when there is no such file

private:
    Path path_;
};
