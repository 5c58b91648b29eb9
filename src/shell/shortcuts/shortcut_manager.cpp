/*
 * Keeps the commands and their keys, and derives from them the flat table that turns keys into
 * commands, the stored setting and the key texts in the menus. `registerNamedCommands` has to come
 * before loading, which skips commands that the manager does not hold. After other changes to the
 * keys, `InstallAcceleratorTable` brings the table and the menus up to date; loading calls it
 * itself.
 */
#include "shell/shortcuts/shortcut_manager.h"

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "platform/qt_text.h"
#include "shell/config_store.h"
#include "shell/main_wnd.h"
#include "shell/tmb.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// The setting holds, for each command that has keys, its number and their count, and then the keys.
constexpr auto kKeyboardSetting = "keyboard";
constexpr u8 kLockedKey = 1;
constexpr u8 kUnlockedKey = 2;

// Four bytes a key, in the order that `readKeys` takes them; its test for `sizeof(u32)` depends on
// this size.
void writeKey(ByteWriter& writer, const KeyCombination& key) {
    writer.write<u16>(key.keyCode);
    writer.write<u8>(key.fVirt);
    writer.write<u8>(key.locked ? kLockedKey : kUnlockedKey);
}

std::vector<KeyCombination> readKeys(ByteReader& reader) {
    std::vector<KeyCombination> keys;
    // The stored count is only an upper limit: a count of 5 with 8 bytes left gives two keys.
    for (int left = reader.read<u16>(); left > 0 && reader.remaining() >= sizeof(u32); --left) {
        KeyCombination& key = keys.emplace_back();
        key.keyCode = reader.read<u16>();
        key.fVirt = reader.read<u8>();
        key.locked = reader.read<u8>() == kLockedKey;
    }
    return keys;
}

}  // namespace

void ShortcutCommand::removeUnlockedKeys() {
    std::erase_if(keys, [](const KeyCombination& key) { return !key.locked; });
}

std::optional<Command> commandForKey(const ShortcutTable& table, const KeyCombination& pressed) {
    const auto entry = std::ranges::find_if(table, [&](const Accelerator& row) { return row.key.sameKeysAs(pressed); });
    // Code 0 is refused here because `sameKeysAs` would match it with an empty row. Otherwise the
    // first matching row wins.
    return pressed.keyCode == 0 || entry == table.end() ? std::nullopt : std::optional(entry->command);
}

void registerNamedCommands(ShortcutManager& manager, const ShortcutTable& table) {
    for (const auto& [name, command] : commandNameTable()) {
        manager.commands.try_emplace(command, ShortcutCommand{std::string(name), {}});
        for (const Accelerator& entry : table)
            if (entry.command == command)
                manager.AddCommandAccel(entry.key.fVirt, command, entry.key.keyCode, name);
    }
}

bool ShortcutManager::AddCommandAccel(u8 fVirt, Command command, u16 keyCode, std::string_view name) {
    // True when just one of number and name agrees. Both agreeing is the command itself, and
    // neither is an unrelated one.
    const auto clashes = [&](const auto& known) { return (known.first == command) != (known.second.name == name); };
    if (std::ranges::any_of(commands, clashes))
        return false;

    ShortcutCommand& entry = commands.try_emplace(command, ShortcutCommand{std::string(name), {}}).first->second;
    if (std::ranges::any_of(entry.keys, [&](const auto& key) { return key.fVirt == fVirt && key.keyCode == keyCode; }))
        return false;
    entry.addKey(fVirt, keyCode);
    return true;
}

bool ShortcutManager::LoadKeyboardSetting() {
    const std::optional<Bytes> stored = configReadBinary(kKeyboardSetting);
    if (!stored)
        return false;

    // Covers every command, because saving leaves out those without keys: a command whose keys
    // were all removed would otherwise get its defaults back.
    for (auto& [command, entry] : commands)
        entry.removeUnlockedKeys();
    for (ByteReader reader(*stored); reader.remaining() >= sizeof(u32);) {
        const auto found = commands.find(Command{reader.read<u16>()});
        // Read even for an unknown command, so that the reader stands at the next record.
        const std::vector<KeyCombination> keys = readKeys(reader);
        if (found == commands.end())
            continue;
        ShortcutCommand& entry = found->second;
        // Matters when a command is stored twice: the later record replaces the unlocked keys of
        // the earlier.
        entry.removeUnlockedKeys();
        entry.keys.insert(entry.keys.end(), keys.begin(), keys.end());
    }
    InstallAcceleratorTable();
    return true;
}

void ShortcutManager::SaveKeyboardSetting() const {
    ByteWriter writer;
    for (const auto& [command, entry] : commands) {
        if (entry.keys.empty())
            continue;
        writer.write<u16>(static_cast<u16>(command));
        writer.write<u16>(entry.keys.size());
        for (const KeyCombination& key : entry.keys)
            writeKey(writer, key);
    }
    configWriteBinary(writer.data(), kKeyboardSetting);
}

void ShortcutManager::InstallAcceleratorTable() const {
    tmb->shortcutTable.clear();
    for (const auto& [command, entry] : commands)
        for (const KeyCombination& key : entry.keys)
            tmb->shortcutTable.push_back({key, command});
    if (tmb->mainWindow)
        RefreshMenuTexts(tmb->mainWindow->mainMenu());
}

void ShortcutManager::RefreshMenuTexts(QWidget& menu) const {
    for (QAction* item : menu.actions()) {
        if (QMenu* submenu = item->menu()) {
            RefreshMenuTexts(*submenu);
        } else if (const auto command = commandOfItem(*item)) {
            // Drops the old key text first, so refreshing does not pile up keys, and a command
            // left without keys shows none.
            QString text = item->text().section('\t', 0, 0);
            if (const auto entry = commands.find(*command); entry != commands.end() && !entry->second.keys.empty())
                text += '\t' + toQString(entry->second.keys.front().GetString());
            item->setText(text);
        }
    }
}
