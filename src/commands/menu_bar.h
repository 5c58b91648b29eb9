// Turns the menu tree into Qt's menus, whose items follow their commands' rules each time they are shown.
#pragma once

class CommandTable;
class QMenuBar;

// The table must outlive the menus.
void fillMainMenu(QMenuBar& bar, const CommandTable& commands);
