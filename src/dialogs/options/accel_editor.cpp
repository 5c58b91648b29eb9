#include "dialogs/options/accel_editor.h"

#include "common/host.h"
#include "dialogs/controls.h"
#include "dialogs/options/key_capture_edit.h"
#include "platform/qt_text.h"

#include <QListWidget>
#include <QPushButton>

namespace {

void addItem(QListWidget& list, const std::string& text, int data) {
    (new QListWidgetItem(toQString(text), &list))->setData(Qt::UserRole, data);
}

std::optional<int> selectedData(const QListWidget& list) {
    const QListWidgetItem* const item = list.selectedItems().value(0);
    return item ? std::optional(item->data(Qt::UserRole).toInt()) : std::nullopt;
}

const ShortcutCommand* ownerOf(const ShortcutManager& manager, const KeyCombination& wanted) {
    for (const auto& [command, entry] : manager.commands)
        if (std::ranges::any_of(entry.keys, [&](const KeyCombination& key) { return key.sameKeysAs(wanted); }))
            return &entry;
    return nullptr;
}

}  // namespace

AccelEditor::AccelEditor(QWidget* parent, ShortcutManager shortcuts)
    : ResizeDlg(parent), manager_(std::move(shortcuts)), commands_(control<QListWidget>(1162)),
      keys_(control<QListWidget>(1163)), assignedTo_(control<QLabel>(1167)), capture_(control<KeyCaptureEdit>(1166)) {
    setWindowTitle(tr("Accelerator editor"));
    commands_->setMinimumSize(textWidth(*this, 42), 18 * fontMetrics().height());
    keys_->setFixedWidth(textWidth(*this, 26));
    capture_->setFixedWidth(keys_->width());

    QLayout* const lists = row({
        {column({plainLabel(tr("&Commands:"), commands_), commands_}), 1},
        column({plainLabel(tr("Current &Keys:"), keys_), keys_, plainLabel(tr("Select &New Shortcut Key:"), capture_),
                capture_}),
        makeButtons(),
    });
    setLayout(column({{lists, 1}, row({plainLabel(tr("Currently assigned to :")), {assignedTo_, 1}})}));
    setUpLayout(Grip::Shown, "AccelEditor");

    connect(commands_, &QListWidget::itemSelectionChanged, this, &AccelEditor::showKeys);
    fillLists();
}

QLayout* AccelEditor::makeButtons() {
    const auto button = [this](int number, const QString& text, void (AccelEditor::*action)()) {
        auto* const made = control<QPushButton>(number, text);
        connect(made, &QPushButton::clicked, this, action);
        return made;
    };
    QDialogButtonBox* const closing = okAndCancel(this);
    closing->setOrientation(Qt::Vertical);
    return column({
        {closing, 1},
        button(1164, tr("&Assign"), &AccelEditor::assign),
        button(1067, tr("&Remove"), &AccelEditor::remove),
        button(1165, tr("Re&set All"), &AccelEditor::fillLists),
    });
}

ShortcutCommand* AccelEditor::selectedCommand() {
    const auto number = selectedData(*commands_);
    return number ? &manager_.commands.at(static_cast<Command>(*number)) : nullptr;
}

void AccelEditor::fillLists() {
    commands_->clear();
    assignedTo_->clear();
    for (const auto& [command, entry] : manager_.commands)
        addItem(*commands_, entry.name, static_cast<int>(command));
    commands_->sortItems();
    commands_->setCurrentRow(0);
}

void AccelEditor::showKeys() {
    keys_->clear();
    if (const ShortcutCommand* const command = selectedCommand())
        for (const KeyCombination& key : command->keys)
            addItem(*keys_, key.GetString(), keys_->count());
    keys_->sortItems();
}

void AccelEditor::assign() {
    if (!capture_->isComplete())
        return;
    const KeyCombination key = capture_->key();
    if (const ShortcutCommand* const owner = ownerOf(manager_, key)) {
        assignedTo_->setText(toQString(owner->name));
        capture_->selectAll();
    } else if (ShortcutCommand* const command = selectedCommand()) {
        command->addKey(key.fVirt, key.keyCode);
        startAfresh();
    }
}

void AccelEditor::remove() {
    ShortcutCommand* const command = selectedCommand();
    const auto place = selectedData(*keys_);
    if (!command || !place)
        return;
    if (command->keys[*place].locked)
        return hostShowError(tr("Unable to remove this\naccelerator (Locked)").toStdString());
    command->keys.erase(command->keys.begin() + *place);
    startAfresh();
}

void AccelEditor::startAfresh() {
    showKeys();
    capture_->reset();
    assignedTo_->clear();
}
