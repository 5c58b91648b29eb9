#include "commands/menu_bar.h"

#include "commands/command_table.h"
#include "commands/menu_tree.h"
#include "shell/main_wnd.h"

#include <QMenu>
#include <QMenuBar>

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

void updateMenu(QMenu& menu, const CommandTable& commands) {
    for (QAction* item : menu.actions())
        if (const auto command = commandOfItem(*item))
            updateItem(*item, *command, commands);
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
