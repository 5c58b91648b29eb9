/*
 * Follows a folder through inotify and turns what happens to its file names into a queue of saves
 * begun and ended. The public waits take events from that queue through waitFor, which calls
 * readEvents whenever it is empty. The watch starts in the constructor, so the object must exist
 * before the save that it is to see.
 */
#include "support/save_watch.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/inotify.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr std::string_view kTemporaryPrefix = ".tmb-";

bool isTemporary(std::string_view name) {
    return name.starts_with(kTemporaryPrefix) && name.ends_with(".tmp");
}

}  // namespace

SaveWatch::SaveWatch(const Path& folder) : folder_(folder), watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(watch_.get(), folder.c_str(), IN_CREATE | IN_MOVED_TO);
}

// A save begins with the creation of a temporary file and ends with a rename away from such a name. The times are
// those at which the events were read, which is as close as a watcher comes.
void SaveWatch::readEvents() {
    pollfd ready{.fd = watch_.get(), .events = POLLIN, .revents = 0};
    if (::poll(&ready, 1, 100) <= 0)
        return;
    // The events are read in place, so the buffer needs their alignment.
    alignas(inotify_event) std::array<char, 4096> buffer;
    const ssize_t length = ::read(watch_.get(), buffer.data(), buffer.size());
    const auto now = std::chrono::steady_clock::now();
    // One read may bring several events, each followed by `len` bytes of name. A failed read gives
    // -1, and the loop does not run.
    for (ssize_t place = 0; place < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(&buffer[place]);
        place += sizeof(inotify_event) + event->len;
        const bool temporary = event->len > 0 && isTemporary(event->name);
        if (event->mask & IN_CREATE && temporary)
            events_.push_back({true, now});
        else if (event->mask & IN_MOVED_TO && !temporary)
            events_.push_back({false, now});
    }
}

// Events of the other kind are dropped on the way, while those behind the match stay queued. For
// lastSave to make sense, wait for the beginning and then for the end of the same save.
bool SaveWatch::waitFor(bool began) {
    const auto deadline = std::chrono::steady_clock::now() + 1min;
    while (std::chrono::steady_clock::now() < deadline) {
        while (!events_.empty()) {
            const Event event = events_.front();
            events_.pop_front();
            if (event.began == began) {
                (began ? began_ : ended_) = event.when;
                return true;
            }
        }
        readEvents();
    }
    return false;
}

bool SaveWatch::waitForSaveToBegin() {
    return waitFor(true);
}

bool SaveWatch::waitForSaveToEnd() {
    return waitFor(false);
}

bool SaveWatch::killDuringSave(pid_t process, int save, Duration window, std::mt19937& random) {
    // With `save` at 3, the third beginning from here on counts; the ends between them are dropped
    // by waitFor.
    for (int begun = 0; begun < save; ++begun)
        if (!waitForSaveToBegin())
            return false;
    // Counted from when the beginning was seen, not from now. Both 0 and the whole window can be
    // drawn, so `window` must not be negative.
    std::this_thread::sleep_until(began_ + std::uniform_int_distribution<Duration::rep>(0, window.count())(random) *
                                               Duration(1));
    return ::kill(process, SIGKILL) == 0;
}

bool leftTemporaryFiles(const Path& folder, pid_t process) {
    // The dot closes the number, so that process 12 does not match a file of process 123.
    const std::string prefix = std::string(kTemporaryPrefix) + std::to_string(process) + '.';
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (const std::string name = entry.path().filename().native(); isTemporary(name) && name.starts_with(prefix))
            return true;
    return false;
}

int countTemporaryFiles(const Path& folder) {
    std::error_code error;
    return std::ranges::count_if(std::filesystem::directory_iterator(folder, error),
                                 [](const auto& entry) { return isTemporary(entry.path().filename().native()); });
}

void printCuts(int cutShort, int kills) {
    std::printf("%d of %d kills cut a save short\n", cutShort, kills);
}
