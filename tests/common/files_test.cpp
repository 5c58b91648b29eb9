/*
 * Checks that a write replaces the whole file or leaves the old one, and that no temporary file of
 * its own stays behind. Each test works in a scratch folder, writes through writeFileSafely or
 * writeFileOrReport, and reads the content back. Three of them also count the folder's entries,
 * since a leftover would not show in the content.
 */
#include "common/files.h"

#include "common/text.h"
#include "headless/headless_host.h"
#include "support/scratch_folder.h"

#include <climits>
#include <csignal>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(SafeWrite, AWriteThatFailsHalfwayKeepsTheOldFileAndIsReported) {
    resetHeadlessHost();
    const ScratchFolder folder;
    const Path file = folder.write("game.sav", "old");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // A write of 2000 bytes passes the soft limit of 1000 midway. The hard limit stays as it was,
    // since a process without privileges could not raise it again.
    const rlimit nearlyFull{1000, usual.rlim_max};
    // Passing the limit raises this signal, whose default action ends the process; ignored, it
    // lets the write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &nearlyFull);
    const bool written = writeFileOrReport(file, Bytes(2000));
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(written);
    EXPECT_EQ(asText(folder.read("game.sav")), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
    EXPECT_THAT(headlessHost.errors, testing::ElementsAre("Error creating file " + file.string()));
}

TEST(SafeWrite, LinksAndPermissionsSurvive) {
    const ScratchFolder folder;
    const Path file = folder.write("elsewhere/game.sav", "old");
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(file, ownerOnly);
    fs::create_symlink(file, folder / "link.sav");

    // Were the link itself replaced, the file in elsewhere would still hold the old text.
    ASSERT_TRUE(writeFileSafely(folder / "link.sav", asBytes("new")));
    EXPECT_EQ(asText(*readFile(file)), "new");
    EXPECT_EQ(fs::status(file).permissions(), ownerOnly);
    EXPECT_FALSE(writeFileSafely(folder / "elsewhere", asBytes("a folder is no file")));
}

// A process that has ended, and whose number no other has taken yet.
pid_t endedProcess() {
    const pid_t child = fork();
    // _exit leaves out the exit handlers and the flushing of buffers copied from the parent.
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child keeps its number as a zombie.
    waitpid(child, nullptr, 0);
    return child;
}

TEST(SafeWrite, RemovesWhatEndedWritersOfTheSameFileLeftBehind) {
    const ScratchFolder folder;
    const Path file = folder.write("game.sav", "old");
    const pid_t ended = endedProcess(), running = getppid();
    const auto temporary = [](pid_t writer, const char* name) { return formatText(".tmb-%d.%s.tmp", writer, name); };
    const struct {
        std::string name;
        bool kept;
    } leftovers[] = {
        {temporary(ended, "game.sav"), false},
        {temporary(running, "game.sav"), true},  // a second copy of the program, in the middle of its own write
        {temporary(ended, "game.sgm"), true},    // another file's, to be removed when that one is written
        {temporary(ended, "game"), true},
        {formatText(".tmb-%d.tmp", ended), true},  // whose file nobody can tell
    };
    for (const auto& leftover : leftovers)
        folder.write(leftover.name, "cut short");

    ASSERT_TRUE(writeFileSafely(file, asBytes("new")));
    EXPECT_EQ(asText(folder.read("game.sav")), "new");
    for (const auto& leftover : leftovers)
        EXPECT_EQ(fs::exists(folder / leftover.name), leftover.kept) << leftover.name;
    // The four that are kept, and game.sav itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 5);
}

// The temporary file's name holds the file's, cut short where it would not fit.
TEST(SafeWrite, WritesAFileWhoseNameFillsAFolderEntry) {
    const ScratchFolder folder;
    const Path file = folder / std::string(NAME_MAX, 'n');
    ASSERT_TRUE(writeFileSafely(file, asBytes("first")));
    // The second write has a file to replace; the first had none.
    ASSERT_TRUE(writeFileSafely(file, asBytes("second")));
    EXPECT_EQ(asText(*readFile(file)), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
}

}  // namespace
