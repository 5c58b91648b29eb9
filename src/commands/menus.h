// Each menu's commands, one source file to a menu. Rows may refer to the members of the application object.
#pragma once

#include "commands/command_row.h"

CommandRows fileMenuRows();
CommandRows stateMenuRows();
CommandRows importExportMenuRows();
CommandRows videoMenuRows();
CommandRows speedMenuRows();
CommandRows filterMenuRows();
CommandRows audioMenuRows();
CommandRows inputMenuRows();
CommandRows emulatorMenuRows();
CommandRows gameboyMenuRows();
CommandRows cheatsMenuRows();
CommandRows debuggerMenuRows();
CommandRows toolsMenuRows();
CommandRows helpMenuRows();
CommandRows skinMenuRows();
CommandRows languageMenuRows();
CommandRows linkMenuRows();
CommandRows recordMenuRows();
CommandRows viewersMenuRows();
CommandRows informationMenuRows();

inline constexpr std::array kMenuRows{
    // File
    fileMenuRows,
    informationMenuRows,
    stateMenuRows,
    importExportMenuRows,

    // Options
    videoMenuRows,
    speedMenuRows,
    filterMenuRows,
    audioMenuRows,
    inputMenuRows,
    emulatorMenuRows,
    gameboyMenuRows,
    skinMenuRows,
    languageMenuRows,
    linkMenuRows,

    // Cheats
    cheatsMenuRows,

    // Tools and Help
    toolsMenuRows,
    debuggerMenuRows,
    viewersMenuRows,
    recordMenuRows,
    helpMenuRows,
};
