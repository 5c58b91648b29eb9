// Binds key combinations to the named commands, and removes them, in a copy of the application's shortcuts.
#pragma once

#include "dialogs/resize_dlg.h"
#include "shell/shortcuts/shortcut_manager.h"

#include <QCoreApplication>

class KeyCaptureEdit;
class QLabel;
class QListWidget;

class AccelEditor : public ResizeDlg {
    Q_DECLARE_TR_FUNCTIONS(AccelEditor)

public:
    AccelEditor(QWidget* parent, ShortcutManager shortcuts);

    const ShortcutManager& manager() const { return manager_; }

private:
    QLayout* makeButtons();
    ShortcutCommand* selectedCommand();
    void fillLists();
    void showKeys();
    void assign();
    void remove();
    void startAfresh();

    ShortcutManager manager_;
    QListWidget* const commands_;  // an item holds its command's number
    QListWidget* const keys_;      // an item holds its key's place among the command's
    QLabel* const assignedTo_;
    KeyCaptureEdit* const capture_;
};
