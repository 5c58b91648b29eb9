// Each menu's commands, one source file to a menu. Rows may refer to the members of the application object.
#pragma once

#include "commands/command_row.h"

CommandRows fileMenuRows();
CommandRows stateMenuRows();
CommandRows importExportMenuRows();
CommandRows debuggerMenuRows();

inline constexpr std::array kMenuRows{
    // File
    fileMenuRows,
    stateMenuRows,
    importExportMenuRows,

    // Options

    // Cheats

    // Tools and Help
    debuggerMenuRows,
};
