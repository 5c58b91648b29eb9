/*
 * Shows a cheat list as a table and passes the user's changes on to the emulator's own arrays,
 * which stay the one record of the cheats. Rows carry their index in that array, and after a
 * change the table is rebuilt from it, so indexes are never kept across a change. The base class
 * handles the table, the selection and the shared buttons; the subclasses supply the entries and
 * the operations on them. A subclass constructor makes its own buttons and then calls `finish`,
 * which lays out the dialog and fills the table.
 */
#include "dialogs/cheats/cheat_list_dlg.h"

#include "dialogs/cheats/add_cheat.h"
#include "dialogs/cheats/code_entry.h"
#include "dialogs/controls.h"
#include "gb/cheats/cheat_list.h"
#include "gba/cheats/cheat_list.h"
#include "platform/qt_text.h"
#include "shell/config_store.h"
#include "shell/language.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

// The table is not filled here: `entries` is pure virtual and cannot be reached until a subclass
// is being constructed.
CheatListDlg::CheatListDlg(QWidget* parent, const QString& title, const std::array<int, 3>& widths)
    : QDialog(parent), list_(control<QTreeWidget>(1021)), remove_(control<QPushButton>(1067, tr("&Remove"))),
      toggle_(control<QPushButton>(1070, tr("&Enable/Dis."))) {
    setWindowTitle(title);
    list_->setColumnCount(3);
    list_->setHeaderLabels({loadResString(Message::CheatCodeColumn), loadResString(Message::CheatDescriptionColumn),
                            loadResString(Message::CheatStatusColumn)});
    for (int column = 0; column < 3; ++column)
        list_->setColumnWidth(column, widths[column]);
    list_->setMinimumWidth(widths[0] + widths[1] + widths[2] + 24);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    connect(list_, &QTreeWidget::itemChanged, this, &CheatListDlg::itemChanged);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CheatListDlg::updateButtons);
    connect(remove_, &QPushButton::clicked, this, [this] {
        if (const std::vector<int> selected = selectedIndexes(); !selected.empty()) {
            // Both the selected and the current indexes are read before anything is removed,
            // because `refill` throws the rows away.
            removeSelected(selected, currentIndex());
            refill();
        }
    });
    connect(toggle_, &QPushButton::clicked, this, [this] {
        if (const std::vector<int> selected = selectedIndexes(); !selected.empty()) {
            toggleSelected(selected, currentIndex());
            refill();
        }
    });
}

// Call this last in a subclass constructor. It reaches the subclass's `entries` through `refill`,
// so members which that uses must be set by then.
void CheatListDlg::finish(std::initializer_list<QPushButton*> addButtons, QWidget* extra) {
    auto* const removeAllButton = control<QPushButton>(1068, tr("Remove A&ll"));
    auto* const ok = control<QPushButton>(1008, tr("&OK"));
    connect(removeAllButton, &QPushButton::clicked, this, [this] {
        removeAll();
        refill();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok->setDefault(true);

    auto* const buttons = new QVBoxLayout;
    for (QPushButton* button : addButtons)
        buttons->addWidget(button);
    for (QWidget* widget :
         {static_cast<QWidget*>(remove_), static_cast<QWidget*>(removeAllButton), static_cast<QWidget*>(toggle_)})
        buttons->addWidget(widget);
    buttons->addStretch();
    buttons->addWidget(ok);
    // Without an extra widget an empty one takes its place under the table.
    setLayout(row({column({list_, extra ? LayoutItem(extra) : LayoutItem(new QWidget)}), buttons}));
    refill();
    updateButtons();
}

void CheatListDlg::refill() {
    // While this is set, `itemChanged` ignores signals, so filling the table cannot switch cheats.
    refreshing_ = true;
    // Clearing also drops the selection and the current row, which is why the buttons are updated
    // at the end.
    list_->clear();
    int index = 0;
    for (const Shown& entry : entries()) {
        auto* const item = new QTreeWidgetItem(
            {toQString(entry.code), toQString(entry.description), entry.enabled ? QString("E") : QString("D")});
        // The row's index in the cheat array; the selection and the tick boxes are traced back to
        // their cheats through it.
        item->setData(0, Qt::UserRole, index++);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, entry.enabled ? Qt::Checked : Qt::Unchecked);
        list_->addTopLevelItem(item);
    }
    refreshing_ = false;
    updateButtons();
}

std::vector<int> CheatListDlg::selectedIndexes() const {
    std::vector<int> indexes;
    for (const QTreeWidgetItem* item : list_->selectedItems())
        indexes.push_back(item->data(0, Qt::UserRole).toInt());
    // Qt promises no order for selected items. Removal walks this list backwards and relies on it
    // ascending: 5, 1, 3 becomes 1, 3, 5.
    std::ranges::sort(indexes);
    return indexes;
}

int CheatListDlg::currentIndex() const {
    const QTreeWidgetItem* item = list_->currentItem();
    // -1 stands for no current row; whoever uses the index must test for it.
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void CheatListDlg::updateButtons() {
    const bool selected = !list_->selectedItems().isEmpty();
    remove_->setEnabled(selected);
    toggle_->setEnabled(selected);
}

// A box that the user ticks or clears switches its cheat; the list is then shown afresh.
void CheatListDlg::itemChanged(QTreeWidgetItem* item) {
    if (refreshing_)
        return;
    const int index = item->data(0, Qt::UserRole).toInt();
    const bool on = item->checkState(0) == Qt::Checked;
    // The signal comes for any change to an item. The letter in the status column still shows the
    // old state, so only a tick that disagrees with it is a real switch.
    if (on == (item->text(2) == "E"))
        return;
    switchEntry(index, on);
    // Refilling deletes the item that is still sending this signal, so it waits for the event
    // loop.
    QMetaObject::invokeMethod(this, &CheatListDlg::refill, Qt::QueuedConnection);  // not inside the item's own signal
}

GBACheatList::GBACheatList(QWidget* parent)
    : CheatListDlg(parent, tr("Cheat list"), {170, 150, 80}), restore_(configReadInt("cheatsRestore", 0) != 0) {
    auto* const code = control<QPushButton>(1095, tr("&Code..."));
    auto* const cheat = control<QPushButton>(1024, tr("C&heat..."));
    auto* const gameShark = control<QPushButton>(1025, tr("&Gameshark..."));
    auto* const codeBreaker = control<QPushButton>(1101, tr("CodeBreaker..."));
    auto* const restore = control<QCheckBox>(1074, tr("Restore &previous values"));
    restore->setChecked(restore_);
    connect(code, &QPushButton::clicked, this, [this] { addThrough<AddCheatCode>(); });
    // Address 0 makes the dialog ask for the address.
    connect(cheat, &QPushButton::clicked, this, [this] { addThrough<AddCheat>(0u); });
    connect(gameShark, &QPushButton::clicked, this, [this] { addThrough<AddGSACode>(); });
    connect(codeBreaker, &QPushButton::clicked, this, [this] { addThrough<AddCBACode>(); });
    // The choice takes effect on the next removal and is saved at once for later dialogs.
    connect(restore, &QCheckBox::toggled, this, [this](bool on) {
        restore_ = on;
        configWriteInt(on, "cheatsRestore");
    });
    finish({code, cheat, gameShark, codeBreaker}, restore);
}

std::vector<CheatListDlg::Shown> GBACheatList::entries() const {
    std::vector<Shown> shown;
    // Only the first `gbaCheatCount` elements of the array are in use.
    for (const CheatEntry& entry : std::span(gbaCheatList).first(gbaCheatCount))
        shown.push_back({entry.codeText.data(), entry.description.data(), entry.enabled != 0});
    return shown;
}

void GBACheatList::switchEntry(int index, bool on) {
    on ? gbaCheatEnable(index) : gbaCheatDisable(index);
}

void GBACheatList::toggleSelected(const std::vector<int>& selected, int) {
    // Each cheat flips its own state, so a mixed selection stays mixed with the roles swapped.
    for (const int index : selected)
        switchEntry(index, !gbaCheatList[index].enabled);
}

void GBACheatList::removeSelected(const std::vector<int>& selected, int) {
    // The highest index goes first, so that entries closing up cannot shift one still to be
    // removed. With 1 and 3 selected, removing 1 first would leave the other at 2.
    for (auto index = selected.rbegin(); index != selected.rend(); ++index)
        gbaCheatRemove(*index, restore_);
}

void GBACheatList::removeAll() {
    // Backwards for the same reason; the count is read once, before it begins to fall.
    for (int index = gbaCheatCount - 1; index >= 0; --index)
        gbaCheatRemove(index, restore_);
}

GBCheatList::GBCheatList(QWidget* parent) : CheatListDlg(parent, tr("Gameboy Cheat List"), {120, 200, 80}) {
    auto* const gameGenie = control<QPushButton>(1088, tr("Add &GameGenie..."));
    auto* const gameShark = control<QPushButton>(1025, tr("&Add GameShark..."));
    // Both buttons open the same dialog class, which differs by its title and by the function that
    // adds the code.
    connect(gameGenie, &QPushButton::clicked, this,
            [this] { addThrough<AddGBCode>(loadResString(Message::AddGameGenieCode), dmgCheatAddGameGenie); });
    connect(gameShark, &QPushButton::clicked, this,
            [this] { addThrough<AddGBCode>(loadResString(Message::AddGameSharkCode), dmgCheatAddGameShark); });
    finish({gameGenie, gameShark});
}

std::vector<CheatListDlg::Shown> GBCheatList::entries() const {
    std::vector<Shown> shown;
    for (const DmgCheatEntry& entry : std::span(dmgCheatList).first(dmgCheatCount))
        shown.push_back({entry.code.data(), entry.description.data(), entry.enabled != 0});
    return shown;
}

void GBCheatList::switchEntry(int index, bool on) {
    on ? dmgCheatSwitchOn(index) : dmgCheatSwitchOff(index);
}

// The 8-bit list acts on the item at the selection mark alone.
void GBCheatList::toggleSelected(const std::vector<int>&, int current) {
    // The current row can be missing even though something is selected, hence the test.
    if (current >= 0)
        switchEntry(current, !dmgCheatList[current].enabled);
}

void GBCheatList::removeSelected(const std::vector<int>&, int current) {
    if (current >= 0)
        dmgCheatDelete(current);
}

void GBCheatList::removeAll() {
    // Clears the list in one call; unlike the Advance's list, there is no choice about restoring
    // values.
    dmgCheatClear();
}
