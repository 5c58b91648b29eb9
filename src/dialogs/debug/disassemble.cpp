/*
 * Shows a stretch of disassembled code beside the registers, and moves through it on request. The
 * window keeps no address itself: the buttons, the address field and the scroll bar tell the
 * DisassemblySource where to go, and refreshListing then asks it for as many lines as fit. The
 * registers are made once by makeRegisters and later found again by number in showRegisters, so
 * the source must keep to the same numbers. The two subclasses choose the source and the titles,
 * and the one for the Advance adds a choice of mode.
 */
#include "dialogs/debug/disassemble.h"

#include "dialogs/controls.h"
#include "dialogs/debug/hex_text.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

DisassembleWindow::DisassembleWindow(QWidget* parent, const QString& title, std::unique_ptr<DisassemblySource> source,
                                     std::string placementKey, const QString& gotoText, QWidget* modes)
    : Viewer(parent, title), source_(std::move(source)), address_(control<QLineEdit>(1042)),
      list_(control<QListWidget>(1196)) {
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The parameter `source` has been moved from by now, so the member is used.
    address_->setMaxLength(source_->addressDigits());
    address_->setMaximumWidth(textWidth(*address_, 12));
    list_->setFont(fixed);
    // itemHeight relies on this: it measures the first row and takes it for all.
    list_->setUniformItemSizes(true);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setMinimumSize(textWidth(*list_, 48), 12 * QFontMetrics(fixed).height());
    scrollBar_.setObjectName("1218");
    // The position stands for no address. The slider rests in the middle so that it can be moved
    // either way.
    scrollBar_.setRange(0, 100);
    scrollBar_.setValue(50);
    scrollBar_.setPageStep(0);

    auto* const goButton = control<QPushButton>(1143, tr("Go"));
    // Enter in the address field thus presses Go; the side buttons never take that role.
    goButton->setDefault(true);
    auto* const gotoPc = sideButton(1127, gotoText);
    auto* const refresh = sideButton(1126, Viewer::tr("Refresh"));
    auto* const next = sideButton(1019, tr("Next"));
    QLayout* const top = modes ? static_cast<QLayout*>(row({modes, kStretch, address_, goButton}))
                               : static_cast<QLayout*>(row({kStretch, address_, goButton}));
    setLayout(column({
        top,
        {row({{list_, 1}, &scrollBar_, makeRegisters()}), 1},
        row({makeAutoUpdateBox(), gotoPc, refresh, next, kStretch, makeCloseButton()}),
    }));

    connect(goButton, &QPushButton::clicked, this, &DisassembleWindow::go);
    connect(gotoPc, &QPushButton::clicked, this, [this] {
        source_->goToPc();
        refreshListing();
    });
    // The reader may be looking at code far from the program counter, and keeps the place.
    connect(refresh, &QPushButton::clicked, this, &DisassembleWindow::refreshListing);
    connect(next, &QPushButton::clicked, this, [this] {
        source_->next(lineCount_);
        refreshListing();
    });
    connect(&scrollBar_, &QScrollBar::actionTriggered, this, &DisassembleWindow::onScrollAction);
    setUpLayout(Grip::Shown, std::move(placementKey));
    // This must follow setLayout, which makes the register labels children of the window;
    // showRegisters could not find them before.
    refreshListing();
}

QLayout* DisassembleWindow::makeRegisters() {
    auto* const grid = new QGridLayout;
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    int line = 0;
    for (const DisassemblySource::Field& field : source_->registers()) {
        auto* const value = control<QLabel>(field.number, QString::fromStdString(field.value));
        value->setFont(fixed);
        grid->addWidget(plainLabel(QString::fromStdString(field.label)), line, 0);
        grid->addWidget(value, line++, 1);
    }
    auto* const flags = new QGridLayout;
    int place = 0;
    for (const DisassemblySource::Flag& flag : source_->flags()) {
        auto* const box = control<QCheckBox>(flag.number, QString::fromStdString(flag.label));
        box->setEnabled(false);
        // Four flags to a row: the sixth, with `place` 5, goes to row 1, column 1.
        flags->addWidget(box, place / 4, place % 4);
        ++place;
    }
    grid->addLayout(flags, line++, 0, 1, 2);
    // `line` is now the empty row below the flags, which takes the spare height and keeps the rest
    // together at the top.
    grid->setRowStretch(line, 1);
    return grid;
}

void DisassembleWindow::showRegisters() {
    for (const DisassemblySource::Field& field : source_->registers())
        findControl<QLabel>(*this, field.number)->setText(QString::fromStdString(field.value));
    for (const DisassemblySource::Flag& flag : source_->flags())
        findControl<QCheckBox>(*this, flag.number)->setChecked(flag.set);
}

int DisassembleWindow::itemHeight() const {
    if (list_->count() > 0)
        return std::max(list_->sizeHintForRow(0), 1);
    // An empty list has no row to measure, so one is added for the moment. The height is at least
    // 1 because refreshListing divides by it.
    list_->addItem(QStringLiteral("0"));
    const int height = std::max(list_->sizeHintForRow(0), 1);
    list_->clear();
    return height;
}

void DisassembleWindow::refreshListing() {
    if (!source_->loaded())
        return;
    // A last row that lacks a single pixel still counts: with rows of 16 pixels, 191 give 12 lines
    // and 190 give 11. This is measured before the list is cleared, while there may be a row to
    // measure.
    lineCount_ = (list_->viewport()->height() + 1) / itemHeight();
    list_->clear();
    // The list then stays empty, and the registers keep what they last showed.
    if (!source_->listable())
        return;
    const DisassemblySource::Listing listing = source_->list(lineCount_);
    for (const std::string& line : listing.lines)
        list_->addItem(QString::fromStdString(line));
    // With a negative `current` no row is selected.
    if (listing.current >= 0)
        list_->setCurrentRow(listing.current);
    showRegisters();
}

void DisassembleWindow::Refresh() {
    if (source_->loaded())
        source_->goToPc();
    refreshListing();
}

void DisassembleWindow::go() {
    // Text that is no hexadecimal number leaves the listing where it is.
    if (const std::optional<u32> address = parseHexNumber(address_->text().toStdString())) {
        source_->go(*address);
        refreshListing();
    }
}

void DisassembleWindow::onScrollAction(int action) {
    using enum DisassemblySource::Scroll;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: source_->scroll(LineUp, lineCount_); break;
    case QAbstractSlider::SliderSingleStepAdd: source_->scroll(LineDown, lineCount_); break;
    case QAbstractSlider::SliderPageStepSub: source_->scroll(PageUp, lineCount_); break;
    case QAbstractSlider::SliderPageStepAdd: source_->scroll(PageDown, lineCount_); break;
    // Other actions, such as dragging the slider, do not move the source, but the slider is still
    // put back below.
    default: break;
    }
    refreshListing();
    // The signal comes when the slider position has changed but the value has not yet followed, so
    // putting the position back keeps the value at 50.
    scrollBar_.setSliderPosition(50);  // the bar only has arrows and pages to click; it never moves
}

void DisassembleWindow::resizeEvent(QResizeEvent* event) {
    Viewer::resizeEvent(event);
    // The start address stays; only the number of lines that fit may have changed.
    refreshListing();
}

Disassemble::Disassemble(QWidget* parent)
    : DisassembleWindow(
          parent, tr("Disassemble"), std::make_unique<GbaDisassembly>(), "DisassembleView", tr("Goto R15"),
          new RadioBox({}, {{1199, tr("Automatic")}, {1200, tr("ARM")}, {1201, tr("THUMB")}}, Qt::Horizontal)) {
    // The box made for the base constructor was put into the window's layout there, so it is a
    // child by now and can be found by its type.
    auto* const modes = findChild<RadioBox*>();
    connect(&modes->buttons, &QButtonGroup::idClicked, this, [this](int mode) {
        // The button's id is cast straight to Mode, so the buttons must stand in the order of that
        // enum's values, counted from 0.
        gba().setMode(static_cast<GbaDisassembly::Mode>(mode));
        refreshListing();
    });
}

// Without `modes`, the top row holds just the address field and Go.
GBDisassemble::GBDisassemble(QWidget* parent)
    : DisassembleWindow(parent, tr("GB Disassemble"), std::make_unique<GbDisassembly>(), "GBDisassembleView",
                        tr("Goto PC")) {}
