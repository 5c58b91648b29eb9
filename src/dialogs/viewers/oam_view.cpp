/*
 * Shows one sprite, chosen by typing its number or by moving a scroll bar. Both inputs set
 * object_, bring the other one into line and call Refresh, which has the SpriteSource draw that
 * object. The picture, the enlargement and the colour readout are then linked by clicks, as
 * callbacks set in the constructor.
 */
#include "dialogs/viewers/oam_view.h"

#include "dialogs/viewers/picture_controls.h"
#include "dialogs/viewers/viewer_save.h"
#include "gb/viewers/sources.h"
#include "gba/viewers/sources.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

constexpr int kPageStep = 16;

}  // namespace

OamView::OamView(QWidget* parent, Machine machine)
    : Viewer(parent, machine == Machine::Gba ? tr("OAM Viewer") : tr("GB Oam Viewer")), machine_(machine),
      source_(machine == Machine::Gba ? gbaSpriteSource() : gbSpriteSource()), bitmap_(control<BitmapControl>(1147)),
      zoom_(control<ZoomControl>(1148)), readout_(new ColorReadout), number_(control<QLineEdit>(1150, "0")),
      scroll_(control<QScrollBar>(1157, Qt::Horizontal)) {
    const bool gba = machine == Machine::Gba;
    const QList<Field> fields =
        gba ? QList<Field>{{1151, tr("Pos:")},  {1152, tr("Mode:")}, {1153, tr("Colors:")},
                           {1154, tr("Pal:")},  {1155, tr("Tile:")}, {1156, tr("Prio:")},
                           {1159, tr("Size:")}, {1160, tr("Rot.:")}, {1161, tr("Flags:")}}
            : QList<Field>{{1151, tr("Pos:")}, {1155, tr("Tile:")},  {1156, tr("Prio:")}, {1244, tr("OAP:")},
                           {1154, tr("Pal:")}, {1161, tr("Flags:")}, {1162, tr("Bank:")}};

    // The range is inclusive, so a count of 128 gives 0 to 127. It is set before valueChanged is
    // connected, and the bar's initial 0 agrees with object_ and with the text "0".
    scroll_->setRange(0, source_->count() - 1);
    scroll_->setPageStep(kPageStep);
    number_->setMaximumWidth(textWidth(*number_, 6));
    auto* const stretch =
        control<StretchBox>(1180, bitmap_, gba ? "oamViewStretch" : "GBOamViewStretch", [this] { Refresh(); });
    auto* const save = sideButton(1127, tr("&Save..."));
    setLayout(row({
        {bitmap_, 1},
        column({
            row({number_, {scroll_, 1}}),
            fieldRows(fields),
            row({zoom_, column({readout_, kStretch})}),
            stretch,
            makeAutoUpdateBox(),
            kStretch,
            row({makeRefreshButton(tr("&Refresh")), save, makeCloseButton(tr("&Close"))}),
        }),
    }));

    bitmap_->onBlockPicked = [this](int x, int y) { zoom_->setBlock(blockAround(bitmap_->picture(), x, y)); };
    zoom_->onColorPicked = [this](u16 color) { readout_->show(color); };
    // textEdited reports the user's typing but not setText, so scrollTo can rewrite the number
    // without calling typeNumber.
    connect(number_, &QLineEdit::textEdited, this, &OamView::typeNumber);
    connect(scroll_, &QScrollBar::valueChanged, this, &OamView::scrollTo);
    connect(save, &QPushButton::clicked, this, [this] {
        if (machine_ == Machine::Gb || source_->present())
            saveViewerPicture(this, source_->picture, "oam");
    });

    setUpLayout(Grip::Shown, gba ? "OamView" : "GBOamView");
    stretch->restore();
    focusAutoUpdate();
    Refresh();
}

// If the source is not present or cannot draw the object, the last picture and texts stay on show.
void OamView::Refresh() {
    if (!source_->present() || !source_->draw(object_))
        return;
    showTexts(*this, source_->texts);
    bitmap_->setPicture(source_->picture);
}

// What is no number reads as 0; a number out of range puts the last good one back.
void OamView::typeNumber(const QString& text) {
    bool isNumber = false;
    // Text that is empty, or too large for an int, fails the conversion too and so selects object
    // 0.
    int typed = text.toInt(&isNumber);
    if (!isNumber)
        typed = 0;
    // With a count of 128, typing 130 selects 1 and then 13, and the last digit is refused:
    // object_ is still 13 and the field returns to "13".
    if (typed < 0 || typed >= source_->count()) {
        number_->setText(QString::number(object_));
        return;
    }
    object_ = typed;
    // Without the blocker setValue would run scrollTo, which rewrites the field while the user
    // types: "007" would turn into "7", and an emptied field into "0".
    const QSignalBlocker quiet(scroll_);
    scroll_->setValue(object_);
    Refresh();
}

void OamView::scrollTo(int value) {
    object_ = value;
    number_->setText(QString::number(object_));
    Refresh();
}
