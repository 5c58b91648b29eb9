/*
 * Makes a uniquely named folder under the system's temporary folder and reads and writes files by
 * names relative to it.
 */
#include "support/scratch_folder.h"

#include "common/text.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

ScratchFolder::ScratchFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "tamberlin-XXXXXX";
    // mkdtemp puts the real name over the X's in place.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Path ScratchFolder::write(const Path& name, ByteView contents) const {
    return write(name, asText(contents));
}

Path ScratchFolder::write(const Path& name, std::string_view contents) const {
    Path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    // The stream closes with this statement, before the caller gets the path.
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}

Bytes ScratchFolder::read(const Path& name) const {
    std::ifstream file(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}
