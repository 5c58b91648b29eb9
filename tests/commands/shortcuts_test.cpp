/*
 * Checks that keys, commands and menus agree. The keys are tried by real key presses on the main
 * window, with the pause flag as the witness, and by the text that the menu items show after a
 * tab. Stored keys are written to the settings and take effect at the next start(), so those tests
 * start the program twice. The last test compares the menu tree with the table of command names.
 */
#include "commands/command_fixture.h"
#include "commands/menu_tree.h"
#include "shell/config_store.h"

#include <QTest>
#include <set>

using enum Command;

namespace {

class Shortcuts : public CommandFixture {
protected:
    static std::string textOf(Command command) { return menuItem(command)->text().toStdString(); }

    // Clearing the flag first makes the answer independent of earlier calls: true means that this
    // very key press paused.
    static bool pausedAfter(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        tmb->emulationPaused = false;
        QTest::keyClick(tmb->mainWindow.get(), key, modifiers);
        return tmb->emulationPaused;
    }
};

TEST_F(Shortcuts, AFirstRunHasTheDefaultKeysAndMenusShowTheFirstOfEach) {
    start();
    EXPECT_EQ(tmb->shortcutTable.size(), 53u);
    EXPECT_EQ(tmb->shortcutManager.commands.size(), 196u);
    EXPECT_EQ(textOf(FilePause), "Pause\tCtrl+P");
    EXPECT_EQ(textOf(FileSaveGame10), "10 ----/--/-- --:--:--\tShift+F10");
    EXPECT_EQ(textOf(OptionsJoypadAutofireR), "&R\tAlt+4");

    EXPECT_TRUE(pausedAfter(Qt::Key_P, Qt::ControlModifier));
    EXPECT_TRUE(pausedAfter(Qt::Key_Pause));
    EXPECT_FALSE(pausedAfter(Qt::Key_P));
    // The modifiers must match exactly; an extra Shift is not overlooked.
    EXPECT_FALSE(pausedAfter(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier));
}

TEST_F(Shortcuts, StoredKeysReplaceTheDefaults) {
    start();
    // Numbers are little-endian: 0x4E, 0x9C is command 0x9C4E, and the 9 after it counts keys of
    // four bytes each, though the data end after one.
    const Bytes stored{
        0x01, 0x00, 1, 0, 'Q', 0, 0x03, 2,  // a command that does not exist
        0x4E, 0x9C, 9, 0, '1', 0, 0x17, 1,  // Pause: a locked Alt+Shift+1, and eight keys that are cut off
    };
    configWriteBinary(stored, "keyboard");
    start();
    EXPECT_EQ(textOf(FilePause), "Pause\tAlt+Shift+1");
    // The stored table replaces the defaults as a whole, so a command that it does not list has no
    // key.
    EXPECT_EQ(textOf(FileOpen), "Open...");
    EXPECT_TRUE(pausedAfter(Qt::Key_1, Qt::AltModifier | Qt::ShiftModifier));
    EXPECT_FALSE(pausedAfter(Qt::Key_Pause));

    tmb->shortcutManager.SaveKeyboardSetting();
    // What is saved is what was understood: the unknown command is gone and the count is 1.
    EXPECT_EQ(configReadBinary("keyboard"), (Bytes{0x4E, 0x9C, 1, 0, '1', 0, 0x17, 1}));
}

TEST_F(Shortcuts, AVeryLargeTableAndAnEmptyOneBothSurviveARestart) {
    // Four keys each make 784 entries. With none, the stored table is empty, which must not be
    // taken for a first run and bring back the 53 defaults.
    for (const size_t keysEach : {4, 0}) {
        start();
        for (auto& [command, entry] : tmb->shortcutManager.commands)
            entry.keys.assign(keysEach, {KeyCombination::kVirtualKey, 0xBA});  // a key that has no name
        tmb->shortcutManager.SaveKeyboardSetting();
        start();
        EXPECT_EQ(tmb->shortcutTable.size(), 196 * keysEach);
    }
}

TEST_F(Shortcuts, ANameBelongsToOneCommandAndAKeyIsAddedOnce) {
    ShortcutManager manager;
    EXPECT_TRUE(manager.AddCommandAccel(3, FileOpen, 'O', "FileOpen"));
    EXPECT_FALSE(manager.AddCommandAccel(3, FileOpen, 'O', "FileOpen"));
    EXPECT_FALSE(manager.AddCommandAccel(3, FileOpen, 'P', "Other"));
    EXPECT_FALSE(manager.AddCommandAccel(3, FileClose, 'P', "FileOpen"));
    EXPECT_EQ(lookupCommandIdByName("OptionsThrottle025%"), Command{40220});
    EXPECT_EQ(lookupCommandIdByName("fileopen"), std::nullopt);
}

// A multiset keeps repeats, so a command that stands in two menus can be noticed.
void collectCommands(const std::vector<MenuItem>& items, std::multiset<Command>& commands) {
    for (const MenuItem& item : items) {
        if (item.command)
            commands.insert(*item.command);
        collectCommands(item.items, commands);
    }
}

TEST(MainMenu, HoldsEveryNamedCommandOnceButForTheHiddenOnes) {
    // Commands that the menu leaves out are put in beforehand. Should one turn up in the menu
    // after all, it counts twice and the last check fails.
    std::multiset<Command> found{OptionsSoundLowPassFilter,    OptionsSoundReverseStereo,
                                 OptionsEmulatorGameOverrides, OptionsEmulatorGenericflashcard,
                                 OptionsFilterMotionBlur,      SystemMinimize};
    for (int layer = 0; layer < 8; ++layer)
        found.insert(OptionsVideoLayersBg0 + layer);
    collectCommands(loadMainMenu(), found);

    for (const auto& [name, command] : commandNameTable())
        EXPECT_TRUE(found.contains(command)) << name;
    EXPECT_EQ(std::set(found.begin(), found.end()).size(), found.size());
}

}  // namespace
