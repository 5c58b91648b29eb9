// Every command of the main window, gathered from the menus' own tables.
#pragma once

#include "commands/command_row.h"

#include <map>

class CommandTable {
public:
    CommandTable();

    const CommandRow* find(Command command) const;  // null for a command that nothing handles

    bool isEnabled(Command command) const;
    bool isChecked(Command command) const;

    // Does nothing for a disabled command, so a key obeys the same rules as the menu.
    void run(Command command) const;

private:
    std::map<Command, CommandRow> rows_;
};
