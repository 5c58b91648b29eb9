// What the shell needs from the commands and dialogs above it. Any of these may be empty.
#pragma once

#include "shell/command.h"

#include <functional>

class QMenuBar;

struct ShellHooks {
    std::function<void(QMenuBar&)> fillMainMenu;
    std::function<void(Command)> runCommand;
    std::function<void()> showPrinterOutput;
};
