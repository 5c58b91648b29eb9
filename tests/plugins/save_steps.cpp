// Preloaded into the program by a test, this library holds each step by which a file in one folder is written or
// replaced until the test lets it go on: the opening of a file for writing, each write, sync and close of it, and
// each rename into the folder, both before it and once it is done. The test, which has heard of the step and knows
// the program to be stopped there, may kill the program at that very point instead. It takes the place of the C
// library's functions that the program's safe writer calls, and of no others: a writer that came to call others would
// show no steps, and fail its tests for that.
//
// TMB_SAVE_FOLDER names the folder, TMB_SAVE_STEPS the test's socket. Each step is a line of tab-separated words, the
// step's name and the names of the files in the folder that it acts on; one byte back lets it go on. Without a test
// to listen, every step goes on at once.
//
// The first write to each file writes only the first half of what it is given, as a write may, so that a save is also
// seen with its file half written.

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kMostFiles = 4096;  // a file with a higher number goes unwatched

// Plain data throughout, so that the watch is in place before any code runs and stays until the last thread ends.
struct WatchedFile {
    std::atomic<bool> open{false};
    bool written = false;
    char name[NAME_MAX + 1] = {};
};

struct Watch {
    dev_t device = 0;
    ino_t node = 0;
    bool active = false;
    int test = -1;
    std::mutex talking;  // one step at a time, whichever thread takes it
    WatchedFile files[kMostFiles];
};

constinit Watch watch;

// The same function of the next library, which for the program's own calls is the C library.
template <typename Function> Function* next(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

std::string nameIn(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

bool inWatchedFolder(const char* path) {
    if (!watch.active)
        return false;
    const char* slash = std::strrchr(path, '/');
    const std::string parent = !slash ? "." : slash == path ? "/" : std::string(path, slash);
    struct stat found {};
    return ::stat(parent.c_str(), &found) == 0 && found.st_dev == watch.device && found.st_ino == watch.node;
}

// Tells the test of the step and waits for its word. A test that has gone lets every step go on.
void announce(const char* step, const std::string& file, const std::string& other = {}) {
    std::string line = std::string(step) + '\t' + file;
    if (!other.empty())
        line += '\t' + other;
    line += '\n';
    const std::lock_guard hold(watch.talking);
    char word = 0;
    if (watch.test < 0 || ::send(watch.test, line.data(), line.size(), MSG_NOSIGNAL) != ssize_t(line.size()) ||
        ::recv(watch.test, &word, 1, 0) != 1) {
        if (watch.test >= 0)
            ::close(watch.test);
        watch.test = -1;
    }
}

WatchedFile* watched(int file) {
    return file >= 0 && file < kMostFiles && watch.files[file].open.load(std::memory_order_acquire) ? &watch.files[file]
                                                                                                    : nullptr;
}

}  // namespace

// The test listens before it starts the program, so the library finds it as soon as it is loaded.
__attribute__((constructor)) static void connectToTest() {
    const char* folder = std::getenv("TMB_SAVE_FOLDER");
    const char* socketPath = std::getenv("TMB_SAVE_STEPS");
    struct stat found {};
    if (!folder || !socketPath)
        return;
    if (::stat(folder, &found) != 0) {
        std::fprintf(stderr, "save steps: there is no folder %s\n", folder);
        return;
    }
    watch.device = found.st_dev;
    watch.node = found.st_ino;
    watch.active = true;

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(socketPath) >= sizeof address.sun_path)
        return;
    std::strcpy(address.sun_path, socketPath);
    watch.test = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(watch.test, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "save steps: no test listens at %s\n", socketPath);
        ::close(watch.test);
        watch.test = -1;
    }
}

extern "C" {

// A sanitizer's runtime wants to come first in the program, and this library comes before it. That is safe: what the
// library replaces are plain functions of the C library, which the runtime still intercepts behind it.
const char* __asan_default_options() {
    return "verify_asan_link_order=0";
}

int open(const char* path, int flags, ...) {
    static auto* const real = next<decltype(::open)>("open");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = flags & O_CREAT ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);

    const bool writing = (flags & O_ACCMODE) != O_RDONLY && inWatchedFolder(path);
    if (writing)
        announce("open", nameIn(path));
    const int file = real(path, flags, mode);
    if (writing && file >= 0 && file < kMostFiles) {
        const int error = errno;
        WatchedFile& entry = watch.files[file];
        std::snprintf(entry.name, sizeof entry.name, "%s", nameIn(path).c_str());
        entry.written = false;
        entry.open.store(true, std::memory_order_release);
        errno = error;
    }
    return file;
}

ssize_t write(int file, const void* data, size_t count) {
    static auto* const real = next<decltype(::write)>("write");
    WatchedFile* entry = watched(file);
    if (!entry)
        return real(file, data, count);
    announce("write", entry->name);
    const size_t part = entry->written ? count : count - count / 2;
    entry->written = true;
    return real(file, data, part);
}

int fsync(int file) {
    static auto* const real = next<decltype(::fsync)>("fsync");
    if (const WatchedFile* entry = watched(file))
        announce("sync", entry->name);
    return real(file);
}

int close(int file) {
    static auto* const real = next<decltype(::close)>("close");
    if (WatchedFile* entry = watched(file)) {
        announce("close", entry->name);
        entry->open.store(false, std::memory_order_release);
    }
    return real(file);
}

int rename(const char* from, const char* to) {
    static auto* const real = next<decltype(::rename)>("rename");
    const bool replacing = inWatchedFolder(to);
    if (replacing)
        announce("rename", nameIn(from), nameIn(to));
    const int result = real(from, to);
    if (replacing && result == 0) {
        const int error = errno;
        announce("renamed", nameIn(to));
        errno = error;
    }
    return result;
}

}  // extern "C"
