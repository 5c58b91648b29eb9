#include "common/files.h"

#include "common/text.h"
#include "headless/headless_host.h"
#include "support/scratch_folder.h"

#include <csignal>
#include <gmock/gmock.h>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

TEST(SafeWrite, AWriteThatFailsHalfwayKeepsTheOldFileAndIsReported) {
    resetHeadlessHost();
    const ScratchFolder folder;
    const Path file = folder.write("game.sav", "old");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit nearlyFull{1000, usual.rlim_max};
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

    ASSERT_TRUE(writeFileSafely(folder / "link.sav", asBytes("new")));
    EXPECT_EQ(asText(*readFile(file)), "new");
    EXPECT_EQ(fs::status(file).permissions(), ownerOnly);
    EXPECT_FALSE(writeFileSafely(folder / "elsewhere", asBytes("a folder is no file")));
}

}  // namespace
