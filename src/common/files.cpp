#include "common/files.h"

#include "common/file_descriptor.h"
#include "common/host.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace {

// The new file is written beside the old one as ".tmb-<process>.<name>.tmp": the process number keeps two writers of
// one file apart, and the name says whose leftover a temporary file is. A long name is cut to fit in a folder entry.
constexpr std::string_view kTemporaryPrefix = ".tmb-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kLongestProcessNumber = 10;
constexpr size_t kLongestNamePart =
    NAME_MAX - kTemporaryPrefix.size() - kLongestProcessNumber - 1 - kTemporarySuffix.size();

std::string namePart(const Path& target) {
    return target.filename().native().substr(0, kLongestNamePart);
}

Path temporaryFor(const Path& target) {
    std::string name(kTemporaryPrefix);
    name += std::to_string(::getpid()) + '.' + namePart(target);
    return target.parent_path() / name.append(kTemporarySuffix);
}

// The process that wrote a temporary file for the file of that name part, or nothing for any other file.
std::optional<pid_t> writerOf(std::string_view file, const std::string& namePart) {
    if (!file.starts_with(kTemporaryPrefix))
        return std::nullopt;
    file.remove_prefix(kTemporaryPrefix.size());
    pid_t writer = 0;
    const auto [end, error] = std::from_chars(file.data(), file.data() + file.size(), writer);
    const std::string_view rest(end, file.data() + file.size());
    if (error != std::errc() || writer <= 0 || file.front() == '0' || !rest.starts_with('.') ||
        rest.substr(1) != namePart + std::string(kTemporarySuffix))
        return std::nullopt;
    return writer;
}

// A write cut short by the end of its process leaves its temporary file behind for good. The next write of the same
// file removes those of processes that have gone; one that still runs may be writing the file at this moment.
void removeLeftovers(const Path& target) {
    const std::string name = namePart(target);
    std::vector<Path> leftovers;
    std::error_code error;
    const std::filesystem::directory_iterator end;
    for (std::filesystem::directory_iterator entry(target.has_parent_path() ? target.parent_path() : ".", error);
         !error && entry != end; entry.increment(error)) {
        const std::optional<pid_t> writer = writerOf(entry->path().filename().native(), name);
        if (writer && *writer != ::getpid() && ::kill(*writer, 0) != 0 && errno == ESRCH)
            leftovers.push_back(entry->path());
    }
    for (const Path& leftover : leftovers)
        ::unlink(leftover.c_str());
}

bool writeAll(const FileDescriptor& file, ByteView contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(file.get(), contents.data(), contents.size());
        if (written > 0)
            contents = contents.subspan(written);
        else if (written == 0 || errno != EINTR)
            return false;
    }
    return true;
}

// A link is written through, not replaced.
Path followLinks(const Path& path) {
    std::error_code error;
    Path target = std::filesystem::canonical(path, error);
    return error ? path : target;
}

// Makes a rename last through a power cut. Not every file system can, and the file is whole either way.
void syncFolderOf(const Path& path) {
    const Path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (const FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); handle)
        ::fsync(handle.get());
}

}  // namespace

std::optional<Bytes> readFile(const Path& path, size_t limit) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file)
        return std::nullopt;

    Bytes contents;
    std::array<u8, 0x10000> block;
    while (contents.size() < limit) {
        const ssize_t count = ::read(file.get(), block.data(), std::min(block.size(), limit - contents.size()));
        if (count == 0)
            break;
        if (count > 0)
            contents.insert(contents.end(), block.begin(), block.begin() + count);
        else if (errno != EINTR)
            return std::nullopt;
    }
    return contents;
}

bool mayExist(const Path& path) {
    std::error_code error;
    return std::filesystem::status(path, error).type() != std::filesystem::file_type::not_found;
}

int fileLengthForMessage(const Path& path, size_t fallback) {
    std::error_code error;
    const uintmax_t length = std::filesystem::file_size(path, error);
    return static_cast<int>(std::min<uintmax_t>(error ? fallback : length, INT_MAX));
}

bool writeFileSafely(const Path& path, ByteView contents) {
    const Path target = followLinks(path);

    // A rename would also replace a device, or a file that its owner has protected.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0))
        return false;

    removeLeftovers(target);
    const Path temporary = temporaryFor(target);
    ::unlink(temporary.c_str());
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file)
        return false;
    if (replacing)
        ::fchmod(file.get(), old.st_mode & ACCESSPERMS);

    if (!writeAll(file, contents) || ::fsync(file.get()) != 0 || !file.close() ||
        ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(target);
    return true;
}

bool writeFileOrReport(const Path& path, ByteView contents) {
    if (writeFileSafely(path, contents))
        return true;
    hostErrorBox(Message::ErrorCreatingFile, path);
    return false;
}
