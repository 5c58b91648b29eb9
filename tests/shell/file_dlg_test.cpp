/*
 * Checks how a typed file name is completed and confirmed, first in the function that sets the
 * extension and then through the save dialog, whose answers the fixture supplies.
 */
#include "shell/file_dlg.h"

#include "shell/language.h"
#include "support/shell_fixture.h"

namespace {

TEST(NameForType, ReplacesOnlyTheLastExtension) {
    // A dot in a folder's name starts no extension, and an empty name becomes a pattern.
    const std::array<const char*, 3> cases[] = {
        {"game", ".sgm", "game.sgm"}, {"my.game.sgm", ".png", "my.game.png"},     {"", ".sgm", "*.sgm"},
        {"game.x", "", "game.x"},     {"my.dir/game", ".png", "my.dir/game.png"},
    };
    for (const auto& [typed, extension, result] : cases)
        EXPECT_EQ(nameForType(typed, extension).toStdString(), result);
}

class SaveDialog : public ShellFixture {
protected:
    std::optional<Path> saveAs(const Path& typed, int type) {
        onFileDialog(typed, type);
        return chooseFile(nullptr, {.title = "Save",
                                    .filter = loadResFilter(Message::PictureFilter) + "All|*.*||",
                                    .extensions = {".png", ".bmp"},
                                    .defaultExtension = "PNG",
                                    .folder = folder.path(),
                                    .save = true});
    }
};

TEST_F(SaveDialog, GivesABareNameItsTypesExtension) {
    // Types count from 1, so 2 is .bmp. Type 3 has no entry in the extensions and takes the
    // default, in small letters.
    EXPECT_EQ(saveAs("shot", 2), folder / "shot.bmp");
    EXPECT_EQ(saveAs("shot", 3), folder / "shot.png");
    EXPECT_EQ(saveAs("*.png", 1), std::nullopt);
}

TEST_F(SaveDialog, AsksBeforeReplacingAFile) {
    const Path old = folder.write("old.png", "precious");
    confirmBoxes = false;
    // The extension has to be added before the check, since no file is called just "old".
    EXPECT_EQ(saveAs("old", 1), std::nullopt);
    confirmBoxes = true;
    EXPECT_EQ(saveAs("old", 1), old);
    EXPECT_EQ(takeBoxes().size(), 2u);
}

}  // namespace
