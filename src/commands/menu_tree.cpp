/*
 * Builds the main menu as a tree of plain values, which the menu bar code later turns into Qt
 * menus. One call to loadMainMenu runs down from the bar through a function for each submenu, and
 * each returns its list by value, so no state is kept between calls. The Options branch comes from
 * loadOptionsMenu and is hung in between File and Cheats. An item holds a command, a list of
 * items, or neither, which makes it a separator. The order within a list matters beyond looks,
 * since a submenu is enabled by the rule of its first item.
 */
#include "commands/menu_tree.h"

#include <QCoreApplication>

namespace {

using enum Command;
using Items = std::vector<MenuItem>;

// Has no command and no items, and fillMenu knows a separator by just that. A submenu whose list
// came out empty would therefore be drawn as a line too.
const MenuItem kSeparator;

// The macro gives tr() the context "MainMenu", under which the translations are looked up. Another
// context name would leave these texts in English until the translation files follow.
struct MainMenu {
    Q_DECLARE_TR_FUNCTIONS(MainMenu)

public:
    static Items bar() {
        return {
            {tr("&File"), file()},     {tr("&Options"), loadOptionsMenu()},
            {tr("&Cheats"), cheats()}, {tr("&Tools"), tools()},
            {tr("&Help"), help()},
        };
    }

private:
    // Their texts are made when the menu opens.
    static Items withTenItems(Items items, Command first) {
        // Counts on ten commands numbered in a row: from FileLoadGame01, i = 9 gives the tenth
        // slot. The empty text does not make a separator, because the item has a command.
        for (int i = 0; i < 10; ++i)
            items.emplace_back(QString(), first + i);
        return items;
    }

    static Items file() {
        return {
            {tr("Open..."), FileOpen},
            {tr("Open Gameboy..."), FileOpenGameboy},
            kSeparator,
            {tr("Load..."), FileLoad},
            {tr("Save..."), FileSave},
            {tr("Load Game"), loadGame()},
            {tr("Save Game"), saveGame()},
            kSeparator,
            {tr("Pause"), FilePause},
            {tr("Reset"), FileReset},
            kSeparator,
            {tr("Recent"), recent()},
            kSeparator,
            {tr("Import"), imports()},
            {tr("Export"), exports()},
            kSeparator,
            {tr("Screen Capture..."), FileScreenCapture},
            {tr("ROM Information..."), FileRomInformation},
            {tr("Toggle Menu"), FileToggleMenu},
            kSeparator,
            {tr("Close"), FileClose},
            kSeparator,
            {tr("Exit"), FileExit},
        };
    }

    // Three fixed entries and ten slots make 13 items.
    static Items loadGame() {
        return withTenItems(
            {{tr("Most recent"), FileLoadGameRecent}, {tr("Auto load most recent"), FileLoadGameAutoLoad}, kSeparator},
            FileLoadGame01);
    }

    static Items saveGame() {
        return withTenItems({{tr("Oldest slot"), FileSaveGameOldest}, kSeparator}, FileSaveGame01);
    }

    static Items recent() {
        return withTenItems({{tr("&Reset"), FileRecentReset}, {tr("&Freeze"), FileRecentFreeze}, kSeparator},
                            FileRecent01);
    }

    // The battery import leads, so without a game the whole submenu is disabled.
    static Items imports() {
        return {{tr("&Battery file..."), FileImportBatteryFile},
                {tr("Gameshark &code file..."), FileImportGamesharkCodeFile},
                {tr("&Gameshark Snapshot..."), FileImportGamesharkSnapshot}};
    }

    // With a Game Boy game the submenu opens, as the battery export needs just a game, but the
    // snapshot in it stays disabled: its row asks for a GBA game.
    static Items exports() {
        return {{tr("&Battery file..."), FileExportBatteryFile},
                {tr("&Gameshark Snapshot..."), FileExportGamesharkSnapshot}};
    }

    static Items cheats() {
        return {
            {tr("&Search for cheats..."), CheatsSearch},
            {tr("&Cheat list..."), CheatsList},
            kSeparator,
            {tr("&Automatic save/load cheats"), CheatsAutomaticSaveLoad},
            {tr("Disable cheats"), CheatsDisable},
            {tr("&Load cheat list..."), CheatsLoad},
            {tr("Sa&ve cheat list..."), CheatsSave},
        };
    }

    static Items tools() {
        return {
            {tr("Disassemble..."), ToolsDisassemble},
            {tr("Logging..."), ToolsLogging},
            {tr("&IO Viewer..."), ToolsIOViewer},
            {tr("&Map Viewer..."), ToolsMapViewer},
            {tr("&Memory viewer..."), ToolsMemoryViewer},
            {tr("OAM Viewer..."), ToolsOAMViewer},
            {tr("&Palette Viewer..."), ToolsPaletteViewer},
            {tr("Tile Viewer..."), ToolsTileViewer},
            kSeparator,
            {tr("&Next frame"), ToolsNextFrame},
            {tr("GDB"), gdb()},
            kSeparator,
            {tr("Record"), record()},
            {tr("Play"), play()},
            kSeparator,
            {tr("Rewind"), ToolsRewind},
            {tr("Customize..."), ToolsCustomize},
        };
    }

    // Break and Disconnect are among the menu bar's ending commands, so either one keeps the
    // submenu open when the first item is disabled.
    static Items gdb() {
        return {
            {tr("Wait for connection..."), ToolsDebugGDB},
            {tr("Load and wait..."), ToolsDebugGDBLoad},
            {tr("Break into GDB"), ToolsDebugGDBBreak},
            {tr("Disconnect"), ToolsDebugGDBDisconnect},
        };
    }

    // The start of sound recording decides for the submenu, but a stop item that is enabled also
    // keeps it open, so that a running recording can be ended.
    static Items record() {
        return {
            {tr("Start sound recording..."), ToolsRecordSoundStartRecording},
            {tr("Stop sound recording"), ToolsRecordSoundStopRecording},
            {tr("Start AVI recording..."), ToolsRecordAVIStartRecording},
            {tr("Stop AVI recording"), ToolsRecordAVIStopRecording},
            {tr("Start movie recording..."), ToolsRecordMovieStartRecording},
            {tr("Stop movie recording"), ToolsRecordMovieStopRecording},
        };
    }

    static Items play() {
        return {{tr("Start playing movie..."), ToolsPlayMovieStartPlaying},
                {tr("Stop playing movie"), ToolsPlayMovieStopPlaying}};
    }

    static Items help() {
        return {
            {tr("TMB-X Help"), HelpFAQ},        {tr("TMB-X Support Forum"), HelpBugReport},
            {tr("License..."), HelpLicense},    kSeparator,
            {tr("&About TMB-X..."), HelpAbout},
        };
    }
};

}  // namespace

// The texts are translated during the call, so a tree made before a change of language keeps the
// old ones.
std::vector<MenuItem> loadMainMenu() {
    return MainMenu::bar();
}
