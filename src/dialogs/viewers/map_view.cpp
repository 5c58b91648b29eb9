/*
 * Builds the map window for one of two machines around a MapSource, which draws the layer and
 * supplies the texts. Choices, the stretch box, the refresh button and frame updates end in
 * Refresh, which draws and then hands the results to the controls. Clicks run the other way: a
 * pixel of the picture goes to pickBlock, which fills the enlargement, and a cell of the
 * enlargement goes to the colour readout.
 */
#include "dialogs/viewers/map_view.h"

#include "dialogs/viewers/picture_controls.h"
#include "dialogs/viewers/viewer_save.h"
#include "gb/viewers/sources.h"
#include "gba/viewers/sources.h"

#include <QPushButton>

MapView::MapView(QWidget* parent, Machine machine)
    : Viewer(parent, machine == Machine::Gba ? tr("Map view") : tr("GB Map Viewer")), machine_(machine),
      source_(machine == Machine::Gba ? gbaMapSource() : gbMapSource()), bitmap_(control<BitmapControl>(1124)),
      zoom_(control<ZoomControl>(1138)), readout_(new ColorReadout(Qt::Horizontal)) {
    const bool gba = machine == Machine::Gba;
    // Numbers may repeat between the machines, such as 1115 for BG0 and for 0x9800, because a
    // window builds just one of the two sets.
    const std::array<ChoiceGroup, 2> groups =
        gba ? std::array<ChoiceGroup, 2>{ChoiceGroup{tr("Frame"), {{1113, tr("Frame 0")}, {1114, tr("Frame 1")}}},
                                         ChoiceGroup{tr("Background"),
                                                     {{1115, tr("BG0")},
                                                      {1116, tr("BG1")},
                                                      {1117, tr("BG2")},
                                                      {1118, tr("BG3")}},
                                                     Qt::Horizontal}}
            : std::array<ChoiceGroup, 2>{ChoiceGroup{tr("Char Base"), {{1245, tr("0x8000")}, {1246, tr("0x8800")}}},
                                         ChoiceGroup{tr("Map Base"), {{1115, tr("0x9800")}, {1116, tr("0x9C00")}}}};
    // The boxes write into source_->choices by reference, so source_ must stay the same object
    // while they can be clicked.
    groups_ = choiceGroups(groups, source_->choices, this, [this] { Refresh(); });
    const QList<Field> layerFields =
        gba ? QList<Field>{{1152, tr("Mode:")},   {1153, tr("Map Base:")}, {1154, tr("Char Base:")},
                           {1155, tr("Size:")},   {1156, tr("Colors:")},   {1157, tr("Priority:")},
                           {1158, tr("Mosaic:")}, {1159, tr("Overflow:")}}
            : QList<Field>{};
    QList<Field> entryFields{{1042, tr("Address:")}, {1046, tr("Tile:")}, {1047, tr("Flip:")}, {1048, tr("Palette:")}};
    if (!gba)
        entryFields.append({1157, tr("Priority:")});

    auto* const stretch =
        control<StretchBox>(1180, bitmap_, "mapViewStretch" /* both machines' */, [this] { Refresh(); });
    auto* const save = sideButton(1127, tr("&Save..."));
    auto* const point = control<QLabel>(1231);
    setLayout(row({
        {bitmap_, 1},
        column({
            row({groups_[0], groups_[1]}),
            fieldRows(layerFields, 2),
            fieldRows(entryFields, 2),
            row({zoom_, column({point, readout_, kStretch})}),
            stretch,
            makeAutoUpdateBox(tr("Auto update")),
            kStretch,
            row({makeRefreshButton(tr("&Refresh")), save, makeCloseButton(tr("&Close"))}),
        }),
    }));

    bitmap_->onBlockPicked = [this](int x, int y) { pickBlock(x, y); };
    zoom_->onColorPicked = [this](u16 color) { readout_->show(color); };
    connect(save, &QPushButton::clicked, this, [this] {
        if (machine_ == Machine::Gb || source_->present())
            saveViewerPicture(this, source_->picture, "map");
    });

    setUpLayout(Grip::Shown, gba ? "MapView" : "GBMapView");
    // A stored stretch setting triggers Refresh at once, so the layout, the labels and groups_
    // must be in place by now.
    stretch->restore();
    // Refresh returns early while the source is not present, so the starting choices are also
    // shown here.
    showChoices(groups_, source_->choices);
    focusAutoUpdate();
    Refresh();
}

void MapView::Refresh() {
    if (!source_->present())
        return;
    source_->draw();
    // This follows the draw so that the buttons show choices and enabledButtons as the draw left
    // them. The mask ~0u keeps every GB button usable.
    showChoices(groups_, source_->choices, machine_ == Machine::Gba ? source_->enabledButtons : ~0u);
    showTexts(*this, source_->texts);
    bitmap_->setPicture(source_->picture);
}

// The position is already in pixels of the picture, as BitmapControl has undone scrolling and
// stretching. The enlargement is a copy: later frames change the map, but the zoomed block stays
// until the next click.
void MapView::pickBlock(int x, int y) {
    zoom_->setBlock(blockAround(bitmap_->picture(), x, y));
    findControl<QLabel>(*this, 1231)->setText(QString("(%1,%2)").arg(x).arg(y));
    showTexts(*this, source_->entryAt(x, y));
}
