// Every item of every menu, chosen with each kind of game and with none: nothing crashes, hangs or complains, every
// dialog that opens can be closed, and the game goes on running afterwards.
#include "commands/command_fixture.h"
#include "shell/cartridge.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

using enum Command;

namespace {

// Items that end the session or change what every later item finds; each has tests of its own.
bool leftOut(Command command) {
    return command == FileExit || command == FileClose || command == FileToggleMenu || command == SystemMinimize;
}

struct GameKind {
    const char* name;
    const char* cartridge;  // none when empty
    const char* preferences;
};

const GameKind kGameKinds[] = {
    {"Advance", "demo.gba", ""},
    {"8-bit on a Game Boy", "carnival.gb", "emulatorType=3"},
    {"8-bit on a Game Boy Color", "carnival.gb", "emulatorType=1"},
    {"8-bit on a Super Game Boy", "carnival.gb", "emulatorType=2"},
    {"no game", "", ""},
};

// An empty slot cannot be loaded, and two items warn before they act.
bool expected(const std::string& box) {
    return box.starts_with("Cannot open file") || box.starts_with("Please note this is the first version") ||
           box.starts_with("Playing a movie will load a save state");
}

class EveryItem : public CommandFixture, public testing::WithParamInterface<GameKind> {
protected:
    // The titles of the dialogs that one item opened.
    struct Outcome {
        std::vector<std::string> dialogs;
    };

    // Records each modal dialog and cancels it.
    void cancelDialogs(Outcome& outcome, int count) {
        for (int i = 0; i < count; ++i)
            onDialog<QDialog>([&outcome](QDialog& dialog) {
                outcome.dialogs.push_back(dialog.windowTitle().toStdString());
                dialog.reject();
            });
    }

    static void closeOtherWindows() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != tmb->mainWindow.get() && window->isVisible() && !qobject_cast<QMenu*>(window))
                window->close();
        QCoreApplication::processEvents();
    }

    static std::vector<std::pair<Command, QString>> everyItem() {
        std::vector<std::pair<Command, QString>> items;
        for (QMenu* menu : tmb->mainWindow->mainMenu().findChildren<QMenu*>()) {
            emit menu->aboutToShow();
            for (const QAction* item : menu->actions())
                if (const auto command = commandOfItem(*item); command && !leftOut(*command))
                    items.emplace_back(*command, menu->title() + " > " + item->text());
        }
        return items;
    }
};

TEST_P(EveryItem, CanBeChosenAndLeavesTheProgramWorking) {
    const GameKind& kind = GetParam();
    start(kind.preferences);
    if (*kind.cartridge)
        openGame(kind.cartridge);
    for (const auto& [command, label] : everyItem()) {
        if (!isEnabled(command))
            continue;
        Outcome outcome;
        cancelDialogs(outcome, 4);
        send(command);
        QCoreApplication::processEvents();
        runFrames(2);
        closeOtherWindows();
        for (const std::string& text : takeBoxes())
            EXPECT_TRUE(expected(text)) << label.toStdString() << ": " << text;
        EXPECT_EQ(*kind.cartridge != 0, gameRunning()) << label.toStdString();
        // Leftover cancellers are for dialogs that did not come.
        while (outcome.dialogs.size() < 4) {
            QDialog spare;
            spare.setModal(true);
            spare.show();
            QCoreApplication::processEvents();
            spare.hide();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachKindOfGame, EveryItem, testing::ValuesIn(kGameKinds),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
