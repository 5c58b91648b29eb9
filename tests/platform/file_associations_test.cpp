/*
 * Registers the program and its file extensions in a scratch folder that stands for both the
 * user's data and settings folders, then reads back what was written there. Each test gets a fresh
 * folder, and the environment has to point there before the first registration. Failures are
 * collected in headlessHost.errors, which outlives a test and so is emptied first.
 */
#include "platform/file_associations.h"

#include "common/files.h"
#include "common/text.h"
#include "headless/headless_host.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

class FileAssociations : public testing::Test {
protected:
    FileAssociations() {
        setenv("XDG_DATA_HOME", home.path().c_str(), true);
        setenv("XDG_CONFIG_HOME", home.path().c_str(), true);
        headlessHost.errors.clear();
    }

    std::string text(const Path& name) const { return std::string(asText(home.read(name))); }

    ScratchFolder home;
};

TEST_F(FileAssociations, TheDesktopAcceptsTheEntryWhateverThePathHolds) {
    // Two layers of escaping meet here: quoting turns " into \", and the entry's string rules
    // double that backslash. The path's own backslash thus becomes four, % becomes %%, and the
    // line break becomes \n, so it cannot start a second Exec line.
    ASSERT_TRUE(registerFileType("/odd \"$HOME` 100%\\\nExec=other/tamberlin"));
    EXPECT_THAT(text("applications/tamberlin.desktop"),
                HasSubstr(R"(Exec="/odd \\"\\$HOME\\` 100%%\\\\\nExec=other/tamberlin" %f)"));

    const Path entry = home / "applications/tamberlin.desktop";
    const CommandResult verdict = runCommand("desktop-file-validate " + shellQuoted(entry));
    EXPECT_EQ(verdict.status, 0);
    EXPECT_EQ(verdict.output, "");
}

TEST_F(FileAssociations, ExtensionsAddUpAndOtherTypesKeepTheirPrograms) {
    const std::string others = "[Default Applications]\napplication/octet-stream=hex.desktop;\n";
    home.write("mimeapps.list", others);
    ASSERT_TRUE(registerFileType("/tamberlin") && associateExtension(".gba") && associateExtension(".bin"));

    // The type gets one line however many extensions share it, after the lines that were there.
    EXPECT_EQ(text("mimeapps.list"), others + "application/x-tamberlin-binary=tamberlin.desktop\n");
    for (const std::string extension : {".gba", ".bin"})
        EXPECT_THAT(text("mime/globs2"), HasSubstr("80:application/x-tamberlin-binary:*" + extension + '\n'));
}

// The entry that an installed program writes for itself replaces the one installed with it, and says the same but where
// the program is.
TEST_F(FileAssociations, AnInstalledProgramsEntryMatchesTheInstalledOne) {
    // With share/tamberlin beside it, usr/bin counts as the folder of an installed program.
    std::filesystem::create_directories(home / "usr/share/tamberlin");
    ASSERT_TRUE(registerFileType(home / "usr/bin/tamberlin"));
    const std::string written = text("applications/tamberlin.desktop");
    const std::string installed(asText(readFile(sourceFile("dist/tamberlin.desktop")).value_or(Bytes{})));
    EXPECT_EQ(written.substr(0, written.find("Exec=")), installed.substr(0, installed.find("Exec=")));
    EXPECT_EQ(written.substr(written.find("Icon=")), installed.substr(installed.find("Icon=")));
    EXPECT_THAT(written, HasSubstr("Exec=\"" + (home / "usr/bin/tamberlin").native() + "\" %f\n"));
}

TEST_F(FileAssociations, AFailureNamesTheFile) {
    home.write("applications", "in the way");
    home.write("mime", "in the way");
    // The second call runs because the first returns false, so both failures are reported, in this
    // order.
    EXPECT_FALSE(registerFileType("/tamberlin") || associateExtension(".gb"));
    EXPECT_THAT(headlessHost.errors, testing::ElementsAre(HasSubstr("applications/tamberlin.desktop"),
                                                          HasSubstr("mime/packages/tamberlin.gb.xml")));
}

}  // namespace
