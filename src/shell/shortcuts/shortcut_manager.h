// The named commands and the keys bound to them. The application has one manager; the editor works on a copy.
#pragma once

#include "shell/command.h"
#include "shell/shortcuts/key_combination.h"

#include <map>
#include <string>
#include <vector>

class QWidget;

struct ShortcutCommand {
    std::string name;
    std::vector<KeyCombination> keys;  // menus show the first

    void addKey(u8 fVirt, u16 keyCode) { keys.push_back({fVirt, keyCode}); }
    void removeUnlockedKeys();
};

struct Accelerator {
    KeyCombination key;
    Command command;
};

// What the main window turns keys into commands with.
using ShortcutTable = std::vector<Accelerator>;

ShortcutTable defaultShortcutTable();
std::optional<Command> commandForKey(const ShortcutTable& table, const KeyCombination& pressed);

class ShortcutManager {
public:
    std::map<Command, ShortcutCommand> commands;

    // Creates the command if need be. False when the name or the number is another's, or the command has the key.
    bool AddCommandAccel(u8 fVirt, Command command, u16 keyCode, std::string_view name);

    // The setting "keyboard". Loading replaces the unlocked keys and installs the table; false changes nothing.
    bool LoadKeyboardSetting();
    void SaveKeyboardSetting() const;

    // Makes these the main window's keys, and shows them in its menu.
    void InstallAcceleratorTable() const;

    // Ends each item of a menu or menu bar, and of its submenus, with a tab and its command's first key.
    void RefreshMenuTexts(QWidget& menu) const;
};

// Gives the manager every named command, with the keys that it has in the table.
void registerNamedCommands(ShortcutManager& manager, const ShortcutTable& table);
