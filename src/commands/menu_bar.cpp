#include "commands/menu_bar.h"

#include "commands/command_table.h"
#include "commands/menu_tree.h"
#include "shell/main_wnd.h"

#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace {

void updateItem(QAction& item, Command command, const CommandTable& commands) {
    const CommandRow* row = commands.find(command);
    if (row && row->label) {
        item.setText(row->label());
        item.setVisible(!item.text().isEmpty());
    }
    item.setEnabled(commands.isEnabled(command));
    item.setCheckable(row && row->checked);
    item.setChecked(commands.isChecked(command));
}

// The items that end what a submenu's first item starts: while one of them may run, its submenu stays open to it.
constexpr Command kEndingCommands[] = {
    Command::ToolsRecordSoundStopRecording,
    Command::ToolsRecordAVIStopRecording,
    Command::ToolsRecordMovieStopRecording,
    Command::ToolsPlayMovieStopPlaying,
    Command::ToolsDebugGDBBreak,
    Command::ToolsDebugGDBDisconnect,
};

bool endsSomethingNow(const QAction& item, const CommandTable& commands) {
    const auto command = commandOfItem(item);
    return command && std::ranges::count(kEndingCommands, *command) > 0 && commands.isEnabled(*command);
}

// A submenu's item follows the rule of the submenu's first item, so that "Import" without a game is as disabled as
// all that it holds. A first item that nothing handles, or that is no command, disables nothing.
void updateSubmenuItem(QAction& item, const CommandTable& commands) {
    const QList<QAction*> inside = item.menu()->actions();
    const auto first = inside.isEmpty() ? std::nullopt : commandOfItem(*inside.front());
    if (!first || !commands.find(*first))
        return;
    item.setEnabled(commands.isEnabled(*first) || std::ranges::any_of(inside, [&](const QAction* each) {
                        return endsSomethingNow(*each, commands);
                    }));
}

void updateMenu(QMenu& menu, const CommandTable& commands) {
    for (QAction* item : menu.actions()) {
        if (const auto command = commandOfItem(*item))
            updateItem(*item, *command, commands);
        else if (item->menu())
            updateSubmenuItem(*item, commands);
    }
    tmb->shortcutManager.RefreshMenuTexts(menu);
}

void addCommand(QMenu& menu, const QString& text, Command command) {
    QAction* item = menu.addAction(text);
    setCommandOfItem(*item, command);

    // Queued, so that the menu is out of the way before the command opens a dialog or replaces the menu itself.
    MainWnd* window = tmb->mainWindow.get();
    QObject::connect(
        item, &QAction::triggered, window, [=] { window->sendCommand(command); }, Qt::QueuedConnection);
}

void fillMenu(QMenu& menu, const std::vector<MenuItem>& items, const CommandTable& commands) {
    QObject::connect(&menu, &QMenu::aboutToShow, [&] { updateMenu(menu, commands); });
    // An open menu is a window of its own; named after its menu, desktop tools can tell which one is open.
    menu.setWindowTitle(QString(menu.title()).remove('&'));
    for (const MenuItem& item : items) {
        if (item.command)
            addCommand(menu, item.text, *item.command);
        else if (item.items.empty())
            menu.addSeparator();
        else
            fillMenu(*menu.addMenu(item.text), item.items, commands);
    }
}

}  // namespace

void fillMainMenu(QMenuBar& bar, const CommandTable& commands) {
    for (const MenuItem& menu : loadMainMenu())
        fillMenu(*bar.addMenu(menu.text), menu.items, commands);
}
