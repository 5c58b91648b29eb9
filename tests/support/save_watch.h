// Catches a program in the middle of saving a file. The safe writer puts the new file beside the old one under a
// temporary name and then renames it over the old one, so the creation of that name says that a save has begun.
#pragma once

#include "common/file_descriptor.h"
#include "common/path.h"
#include "common/types.h"

#include <chrono>
#include <deque>
#include <random>
#include <sys/types.h>

class SaveWatch {
public:
    using Duration = std::chrono::steady_clock::duration;

    explicit SaveWatch(const Path& folder);

    // Waits up to a minute for the next save in the folder to begin, and then for it to end. False when it does not.
    bool waitForSaveToBegin();
    bool waitForSaveToEnd();

    // How long the last save took from its beginning to its end.
    Duration lastSave() const { return ended_ - began_; }

    // Waits for the `save`th save from now to begin, and kills the process at a random moment of the `window` that
    // follows. False when that save did not begin.
    bool killDuringSave(pid_t process, int save, Duration window, std::mt19937& random);

private:
    struct Event {
        bool began;  // or ended
        std::chrono::steady_clock::time_point when;
    };

    bool waitFor(bool began);
    void readEvents();

    Path folder_;
    FileDescriptor watch_;
    std::deque<Event> events_;
    std::chrono::steady_clock::time_point began_, ended_;
};

// Once a process is gone, a temporary file that bears its number says that it was cut short in a save.
bool leftTemporaryFiles(const Path& folder, pid_t process);

// The temporary files in the folder, whoever left them. Each write of a file removes those of ended processes.
int countTemporaryFiles(const Path& folder);

// A line for the test's output, since a kill that always came too late would prove nothing.
void printCuts(int cutShort, int kills);
