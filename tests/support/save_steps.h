// Holds the program at each step of its saves, so that a test can kill it at a point that is sure to lie inside one.
// The program runs with a library of the tests preloaded, which announces every step by which a file in the watched
// folder is written or replaced and waits for the word to take it: the opening of a file for writing, its two writes
// (the first takes half of what it is given), its sync and its close, and a rename into the folder before it and once
// it is done.
#pragma once

#include "common/file_descriptor.h"
#include "common/path.h"
#include "common/types.h"
#include "support/scratch_folder.h"

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <vector>

struct SaveStep {
    std::string action;  // "open", "write", "sync", "close", "rename", or "renamed" once a rename is done
    std::string file;    // the name of the file in the folder that it acts on: for a rename, the one it replaces
    std::string from;    // for a rename, the file that takes its place
};

using SaveStepList = std::vector<SaveStep>;

std::ostream& operator<<(std::ostream& out, const SaveStep& step);

class SaveSteps {
public:
    explicit SaveSteps(const Path& folder);

    // For the environment of each program that is to be held.
    std::vector<std::string> environment() const;

    // Each of these waits up to a minute for every step, and gives the steps that the process took, or nothing when
    // it did not come so far. Another process meanwhile is left where it stands.
    //
    // Every step until the process ends.
    std::optional<SaveStepList> letRun(pid_t process);
    // The steps of its next save of `file`, up to the rename over it or else the close of it.
    std::optional<SaveStepList> letSaveRun(pid_t process, const std::string& file);
    // `count` steps, after which the process is killed at the next one, before it takes it.
    std::optional<SaveStepList> killAfter(pid_t process, size_t count);

private:
    struct Program {
        FileDescriptor socket;
        std::string heard;
        bool ended = false;
    };

    std::optional<SaveStep> next(pid_t process);
    void proceed(pid_t process);
    void listen(Program* program);

    ScratchFolder place_;
    Path folder_;
    FileDescriptor listener_;
    std::map<pid_t, Program> programs_;
};

// Whether the steps put a file in the place of `file`.
bool replaced(const SaveStepList& steps, const std::string& file);

// "old" or "new" when the contents are those of one of the two, else how many bytes they are, for a test's messages.
std::string oldOrNew(const Bytes& contents, const Bytes& old, const Bytes& made);

// Empty when every rename puts in place a file that was synced after its last write and closed before, so that no
// power cut after the rename can leave it short. Otherwise the rename that does not.
std::string unsafeRename(const SaveStepList& steps);

// The order in which to kill a program at each of `count` steps of its saves: each in turn, but the last one first.
// That is the pause after the last rename, so the last kill comes just before that rename and leaves a save cut short
// behind, for a save left alone to clear away.
std::vector<size_t> killOrder(size_t count);

// The temporary files of the safe writer in the folder, whoever left them.
int countTemporaryFiles(const Path& folder);
