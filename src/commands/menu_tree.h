// The main menu as data: its texts in the user's language, and the command of each item.
#pragma once

#include "shell/command.h"

#include <QString>
#include <vector>

struct MenuItem {
    MenuItem() = default;  // a separator
    MenuItem(QString text, Command command) : text(std::move(text)), command(command) {}
    MenuItem(QString text, std::vector<MenuItem> items) : text(std::move(text)), items(std::move(items)) {}

    QString text;
    std::optional<Command> command;
    std::vector<MenuItem> items;
};

std::vector<MenuItem> loadMainMenu();
std::vector<MenuItem> loadOptionsMenu();
