// `cmake --install` into a staging folder, and the program it installed, started the way a user starts it.
#include "common/files.h"
#include "desktop/desktop_fixture.h"

#include <cstdlib>
#include <set>

namespace fs = std::filesystem;

namespace {

constexpr auto kPrefix = "usr/local";

class Install : public testing::Test {
protected:
    Install() {
        const CommandResult installed =
            runCommand(formatText("DESTDIR=%s cmake --install %s --prefix /%s 2>&1", shellQuoted(stage.path()),
                                  shellQuoted(builtFile("")), kPrefix));
        EXPECT_EQ(installed.status, 0) << installed.output;
    }

    Path installed(const Path& name) const { return stage / kPrefix / name; }

    // Every file and every empty folder below the staging folder.
    std::set<std::string> staged() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(stage.path()))
            if (!entry.is_directory() || fs::is_empty(entry.path()))
                names.insert(fs::relative(entry.path(), stage.path()));
        return names;
    }

    ScratchFolder stage;
};

TEST_F(Install, PutsTheProgramAndWhatTheDesktopNeedsUnderThePrefixAndNoTestParts) {
    EXPECT_THAT(staged(), testing::ElementsAre("usr/local/bin/tamberlin", "usr/local/lib/tamberlin/plugins",
                                               "usr/local/share/applications/tamberlin.desktop",
                                               "usr/local/share/icons/hicolor/128x128/apps/tamberlin.png",
                                               "usr/local/share/mime/packages/tamberlin.xml",
                                               "usr/local/share/tamberlin/tmb-x_help.html"));
    EXPECT_EQ(stage.read(Path(kPrefix) / "share/tamberlin/tmb-x_help.html"),
              readFile(sourceFile("docs/manual.html")).value_or(Bytes{}));

    const CommandResult entry =
        runCommand("desktop-file-validate " + shellQuoted(installed("share/applications/tamberlin.desktop")));
    EXPECT_EQ(entry.status, 0) << entry.output;
    EXPECT_EQ(entry.output, "");

    // The types' index, as the machine that the files go to makes it.
    const Path mime = installed("share/mime");
    ASSERT_EQ(runCommand("update-mime-database " + shellQuoted(mime)).status, 0);
    const std::string globs(asText(readFile(mime / "globs2").value_or(Bytes{})));
    for (const char* extension : {"gb", "sgb", "cgb", "gbc", "gba", "agb"})
        EXPECT_THAT(globs, testing::HasSubstr(formatText("80:application/x-tamberlin-binary:*.%s\n", extension)));
    EXPECT_THAT(globs, testing::Not(testing::HasSubstr("*.bin")));
}

// The staging folder is writable, as the program's folder is to root: the settings go to the user's folder all the
// same. Help hands the installed manual to the desktop's opener, which here only notes what it was given.
TEST_F(Install, TheInstalledProgramKeepsItsSettingsInTheUsersFolderAndOpensItsManual) {
    const ScratchFolder home;
    fs::permissions(home.write("opener/xdg-open", "#!/bin/sh\necho \"$@\" >>\"$HOME/opened\"\n"), fs::perms::owner_all);
    const Desktop desktop;
    ChildProcess program({installed("bin/tamberlin")}, home.path(),
                         {"PATH=" + (home / "opener").native() + ':' + std::getenv("PATH"),
                          "HOME=" + home.path().native(), "XDG_CONFIG_HOME=" + (home / "config").native(),
                          "XDG_DATA_HOME=" + (home / "data").native(), "XDG_CACHE_HOME=" + (home / "cache").native(),
                          "XDG_RUNTIME_DIR=" + home.path().native(), "DBUS_SESSION_BUS_ADDRESS=", "LC_ALL=C.UTF-8",
                          desktop.displayVariable(), "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy",
                          "ALSOFT_DRIVERS=null", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_NE(desktop.waitForActiveWindow("^Tamberlin"), "") << asText(home.read("tamberlin.log"));
    desktop.xdotool("key alt+h Return");
    EXPECT_TRUE(waitUntil([&] { return fs::exists(home / "opened"); }));
    EXPECT_EQ(std::string(asText(home.read("opened"))),
              "file://" + installed("share/tamberlin/tmb-x_help.html").native() + '\n');
    desktop.xdotool("key ctrl+x");
    EXPECT_EQ(program.waitForExit(), 0) << asText(home.read("tamberlin.log"));

    EXPECT_THAT(std::string(asText(home.read("config/tamberlin/tmb.ini"))), testing::HasSubstr("[preferences]"));
    for (const char* folder : {"bin", "share/tamberlin"})
        EXPECT_FALSE(fs::exists(installed(folder) / "tmb.ini")) << folder;
}

}  // namespace
