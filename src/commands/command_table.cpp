/*
 * Calls the row function of each menu once and keeps the rows in a map by command, which the
 * queries and run all search. If two menus list the same command, the first row stays, because
 * emplace does not replace.
 */
#include "commands/command_table.h"

#include "commands/menus.h"

CommandTable::CommandTable() {
    for (const auto menuRows : kMenuRows)
        for (CommandRow& row : menuRows())
            rows_.emplace(row.command, std::move(row));
}

const CommandRow* CommandTable::find(Command command) const {
    const auto row = rows_.find(command);
    return row == rows_.end() ? nullptr : &row->second;
}

bool CommandTable::isEnabled(Command command) const {
    const CommandRow* row = find(command);
    return row && (!row->enabled || row->enabled());
}

bool CommandTable::isChecked(Command command) const {
    const CommandRow* row = find(command);
    return row && row->checked && row->checked();
}

void CommandTable::run(Command command) const {
    if (isEnabled(command))
        find(command)->run();
}
