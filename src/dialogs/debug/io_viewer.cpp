/*
 * Shows one I/O register as a hexadecimal value and sixteen check boxes, and writes the boxes back
 * on request. The combo box lists the register table in order, so its index is also the row
 * number. Refresh() carries the register into the boxes and the value label. Clicking a box
 * changes only the label, and the machine sees nothing until apply() writes the combined value and
 * refreshes again.
 */
#include "dialogs/debug/io_viewer.h"

#include "dialogs/controls.h"
#include "gba/debug/io_registers_table.h"
#include "gba/memory.h"
#include "gba/timers.h"
#include "processor/bus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QPushButton>

namespace {

const IoRegisterRow& rowAt(int index) {
    const auto rows = ioRegisterRows();
    // The index becomes unsigned, so -1, an empty selection, turns into a huge number and gives
    // the last row, as does an index past the end. The table must have at least one row.
    return rows[std::clamp<size_t>(index, 0, rows.size() - 1)];
}

}  // namespace

IOViewer::IOViewer(QWidget* parent)
    : Viewer(parent, tr("I/O Viewer")), register_(control<QComboBox>(1141)), value_(control<QLabel>(1041)) {
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const IoRegisterRow& row : ioRegisterRows())
        register_->addItem(QString::fromStdString(ioRegisterListText(row)));
    register_->setFont(fixed);
    register_->setMaxVisibleItems(10);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value_->setFont(fixed);

    auto* const boxes = new QVBoxLayout;
    // Counting down puts bit 15 at the top, while the array is still indexed by bit number.
    for (int bit = 15; bit >= 0; --bit) {
        bits_[bit] = control<QCheckBox>(1250 + bit);
        bits_[bit]->setFont(fixed);
        boxes->addWidget(bits_[bit]);
        // `clicked` comes from the user and not from setChecked(), so Refresh() can set the boxes
        // without running this for each.
        connect(bits_[bit], &QCheckBox::clicked, this, [this] { showValue(checkedValue()); });
    }
    auto* const applyButton = control<QPushButton>(1127, tr("&Apply"));
    // Otherwise Enter in a dialog could press the button and write to the register.
    applyButton->setAutoDefault(false);
    setLayout(column({
        row({register_, plainLabel(tr("Value:"), value_), value_}),
        boxes,
        row({makeAutoUpdateBox(), kStretch}),
        row({makeRefreshButton(tr("&Refresh")), applyButton, makeCloseButton(tr("&Close"))}),
    }));
    // Connected after the list is filled, because adding the first item changes the index, and
    // Refresh() needs the boxes.
    connect(register_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    connect(applyButton, &QPushButton::clicked, this, &IOViewer::apply);
    setUpLayout(Grip::Shown, "IOView");
    Refresh();
}

void IOViewer::Refresh() {
    const IoRegisterRow& row = rowAt(register_->currentIndex());
    const u16 value = ioRegisterValue(row);
    for (int bit = 0; bit < 16; ++bit) {
        bits_[bit]->setEnabled(row.writableMask >> bit & 1);
        bits_[bit]->setChecked(value >> bit & 1);
        bits_[bit]->setText(QString::fromStdString(ioBitCaption(row, bit)));
    }
    showValue(value);
}

u16 IOViewer::checkedValue() const {
    u16 value = 0;
    // Disabled boxes count as well, so bits that cannot be edited are written back as last shown.
    // Boxes 15 and 0 alone give 0x8001.
    for (int bit = 0; bit < 16; ++bit)
        value |= bits_[bit]->isChecked() << bit;
    return value;
}

void IOViewer::showValue(u16 value) {
    value_->setText(QString::asprintf("%04X", value));
}

void IOViewer::apply() {
    if (!gbaRomRegion)
        return;
    gbaWriteHalf(region::start(region::Io) + rowAt(register_->currentIndex()).offset, checkedValue());
    gbaApplyTimers();  // a timer's control waits for the end of the game's slice, and none is running now
    Refresh();
}
