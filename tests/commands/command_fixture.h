// The application with its menus and commands connected, as the program has them.
#pragma once

#include "commands/command_table.h"
#include "commands/connect.h"
#include "support/shell_fixture.h"

#include <QMenu>
#include <QMenuBar>

class CommandFixture : public ShellFixture {
protected:
    void connect(TMB& application) override { connectCommands(application); }

    static void send(Command command) { tmb->mainWindow->sendCommand(command); }
    static bool isEnabled(Command command) { return CommandTable().isEnabled(command); }
    static bool isChecked(Command command) { return CommandTable().isChecked(command); }

    // The command's item, as it is when its menu has just opened; null when it has none.
    static QAction* menuItem(Command command) {
        for (QMenu* menu : tmb->mainWindow->mainMenu().findChildren<QMenu*>())
            for (QAction* item : menu->actions())
                if (commandOfItem(*item) == command) {
                    emit menu->aboutToShow();
                    return item;
                }
        return nullptr;
    }
};
