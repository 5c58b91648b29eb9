/*
 * Checks the settings file's reader and writer on text in memory, and then the choice of folders
 * and companion files on scratch folders. The INI tests parse a text, change it through setters
 * and compare either single values or the whole contents. The path tests first build a folder
 * layout and set XDG_CONFIG_HOME where settings may have to go to the user's folder.
 */
#include "platform/ini_file.h"

#include "platform/paths.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>

TEST(IniFile, ReadsWhatPeopleAndOtherProgramsWrite) {
    const IniFile file = IniFile::parse("\xEF\xBB\xBF[ Main ]\r\n  Path = \"C:\\a, b\" \r\n;gone=1\r\nhex=0x30F\r\n"
                                        "minus=-3\r\nwrapped=4294967295\r\njunk=12abc\r\nwords=abc\r\nempty=\r\n"
                                        "[other]\r\nelsewhere=1");
    EXPECT_EQ(file.text("MAIN", "path"), "C:\\a, b");

    // The fallback is 7. It answers for a key that is empty, commented out or in another section,
    // while a value without digits reads as 0. 0x30F is 3 * 256 + 15 = 783, and 4294967295 wraps
    // to -1.
    const std::pair<const char*, int> numbers[] = {{"hex", 783}, {"minus", -3}, {"wrapped", -1}, {"junk", 12},
                                                   {"words", 0}, {"empty", 7},  {"gone", 7},     {"elsewhere", 7}};
    for (const auto& [key, value] : numbers)
        EXPECT_EQ(file.integer("main", key, 7), value) << key;
}

// A second mark would hide the first heading, and come back as one on each save.
TEST(IniFile, ByteOrderMarksAreDroppedHoweverMany) {
    const IniFile file = IniFile::parse("\xEF\xBB\xBF\xEF\xBB\xBF[main]\nkey=1\n");
    EXPECT_EQ(file.integer("main", "key", 7), 1);
    EXPECT_EQ(file.contents(), "[main]\nkey=1\n");
    EXPECT_EQ(IniFile::parse(file.contents()), file);
}

TEST(IniFile, AWriteLeavesEveryOtherLineAsItWas) {
    IniFile file = IniFile::parse("; mine\r\n[a]\r\nOld=1\r\nforeign line\r\n\r\n[b]\r\nx=1\r\n[c]\r\ny=2\r\n");
    file.setInteger("A", "old", -1);
    file.setText("a", "new", "two\n[lines]");
    file.removeSection("b");
    file.removeKey("c", "Y");
    file.setText("d", "padded", " x ");
    // The changed key stays in its place but takes the caller's spelling, and -1 is written
    // unsigned. The new key goes before the blank line that ends its section, its line break
    // turned into a space so that [lines] cannot become a heading. Section c keeps its heading
    // without keys, and the quotes preserve the outer spaces of the padded value.
    EXPECT_EQ(file.contents(), "; mine\r\n[a]\r\nold=4294967295\r\nforeign line\r\nnew=two [lines]\r\n\r\n[c]\r\n"
                               "[d]\r\npadded=\" x \"\r\n");
    EXPECT_EQ(file.text("d", "padded"), " x ");
}

TEST(IniFile, ABlockIsHexadecimalWithAChecksum) {
    IniFile file;
    file.setBinary("s", "k", Bytes{0xAB, 0x60, 0x01});
    // The last byte is the low byte of the sum: AB + 60 + 01 = 10C, so 0C.
    EXPECT_EQ(file.text("s", "k"), "AB60010C");
    EXPECT_EQ(file.binary("s", "k"), (Bytes{0xAB, 0x60, 0x01}));

    // A wrong sum, an odd number of digits, a letter that is no digit, a sign and no checksum at
    // all. A lenient number parser would take -1 as FF, and its checksum FF would then match.
    for (const char* damaged : {"AB60010D", "AB60010", "ABG0010C", "-1FF", ""}) {
        file.setText("s", "k", damaged);
        EXPECT_EQ(file.binary("s", "k"), std::nullopt) << damaged;
    }
}

TEST(Paths, ACompanionFileMatchesExactlyFirstAndThenIgnoringCase) {
    const ScratchFolder folder;
    // With no match at all, the name comes back as it was asked for.
    EXPECT_EQ(findIgnoringCase(folder / "game.sav"), folder / "game.sav");
    folder.write("GAME.SAV", "");
    EXPECT_EQ(findIgnoringCase(folder / "game.sav"), folder / "GAME.SAV");
    folder.write("game.sav", "");
    EXPECT_EQ(findIgnoringCase(folder / "game.sav"), folder / "game.sav");
}

TEST(Paths, SettingsGoToTheUsersFolderWhenTheProgramsIsNotWritable) {
    const ScratchFolder folder;
    ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), true);
    EXPECT_EQ(settingsFolderFor(folder.path()), folder.path());
    // A folder that does not exist counts as not writable, and the user's folder is created on the
    // way.
    EXPECT_EQ(settingsFolderFor(folder / "not there"), folder / "tamberlin");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "tamberlin"));
}

TEST(Paths, AnInstalledProgramFindsItsFilesUnderItsPrefixAndKeepsSettingsInTheUsersFolder) {
    namespace fs = std::filesystem;
    const ScratchFolder folder;
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), true);
    for (const char* made : {"build", "usr/bin", "usr/share/tamberlin", "elsewhere/bin"})
        fs::create_directories(folder / made);

    struct Layout {
        Path program, files, plugins, settings;
    };
    // The plug-in folder under usr/lib is named although nothing created it. A folder called bin
    // without share/tamberlin beside it is treated like a build folder.
    const Layout layouts[] = {
        {folder / "build", folder / "build", folder / "build/plugins", folder / "build"},
        {folder / "usr/bin", folder / "usr/share/tamberlin", folder / "usr/lib/tamberlin/plugins",
         folder / "config/tamberlin"},
        {folder / "elsewhere/bin", folder / "elsewhere/bin", folder / "elsewhere/bin/plugins",
         folder / "elsewhere/bin"},
    };
    for (const Layout& layout : layouts) {
        EXPECT_EQ(programFilesFolder(layout.program), layout.files) << layout.program;
        EXPECT_EQ(pluginsFolder(layout.program), layout.plugins) << layout.program;
        EXPECT_EQ(settingsFolderFor(layout.program), layout.settings) << layout.program;
    }
}
