/*
 * Builds the tile window for either machine around a TileSource. The radio groups and the palette
 * slider write their values into the source and call Refresh, which draws and passes the picture
 * to the bitmap control. A click on the picture fills the enlargement and the tile's texts, and a
 * click on the enlargement fills the colour readout.
 */
#include "dialogs/viewers/tile_view.h"

#include "dialogs/viewers/picture_controls.h"
#include "dialogs/viewers/viewer_save.h"
#include "gb/viewers/sources.h"
#include "gba/viewers/sources.h"

#include <QPushButton>
#include <QSlider>

TileView::TileView(QWidget* parent, Machine machine)
    : Viewer(parent, machine == Machine::Gba ? tr("Tile Viewer") : tr("GB Tile Viewer")), machine_(machine),
      source_(machine == Machine::Gba ? gbaTileSource() : gbTileSource()), bitmap_(control<BitmapControl>(1168)),
      zoom_(control<ZoomControl>(1138)), readout_(new ColorReadout), palette_(control<QSlider>(1177, Qt::Horizontal)) {
    const bool gba = machine == Machine::Gba;
    const std::array<ChoiceGroup, 2> groups =
        gba ? std::array<ChoiceGroup, 2>{ChoiceGroup{tr("Colors"), {{1169, tr("16")}, {1170, tr("256")}}},
                                         ChoiceGroup{tr("Char Base"),
                                                     {{1173, tr("0x6000000")},
                                                      {1174, tr("0x6004000")},
                                                      {1175, tr("0x6008000")},
                                                      {1176, tr("0x600C000")},
                                                      {1178, tr("0x6010000")}}}}
            : std::array<ChoiceGroup, 2>{ChoiceGroup{tr("VRAM Bank"), {{1245, tr("0")}, {1246, tr("1")}}},
                                         ChoiceGroup{tr("Char Base"), {{1173, tr("0x8000")}, {1174, tr("0x8800")}}}};
    // The source receives a button's id within its group, not its control number, and the group
    // boxes keep a reference to source_->choices.
    groups_ = choiceGroups(groups, source_->choices, this, [this] { Refresh(); });
    // The slider's position is the palette's index, so its last position is one less than the
    // count. Setting the range before the signal is connected causes no redraw.
    palette_->setRange(0, source_->paletteCount() - 1);
    palette_->setPageStep(gba ? 4 : 2);
    palette_->setTickInterval(1);
    palette_->setTickPosition(QSlider::TicksBelow);

    auto* const stretch =
        control<StretchBox>(1180, bitmap_, "tileViewStretch" /* both machines' */, [this] { Refresh(); });
    auto* const save = sideButton(1127, tr("Save..."));
    setLayout(row({
        {bitmap_, 1},
        column({
            row({groups_[0], groups_[1]}),
            plainLabel(tr("Palette:")),
            palette_,
            fieldRows({{1230, tr("Tile:")}, {1042, tr("Address:")}}),
            row({zoom_, column({readout_, kStretch})}),
            stretch,
            makeAutoUpdateBox(),
            kStretch,
            row({makeRefreshButton(), save, makeCloseButton()}),
        }),
    }));

    bitmap_->onBlockPicked = [this](int x, int y) {
        zoom_->setBlock(blockAround(bitmap_->picture(), x, y));
        // Refresh does not touch these texts or the enlargement, so they describe the tile as it
        // was clicked until the next click.
        showTexts(*this, source_->tileAt(x, y));
    };
    zoom_->onColorPicked = [this](u16 color) { readout_->show(color); };
    connect(palette_, &QSlider::valueChanged, this, [this](int value) {
        // The palette is set first, because Refresh draws with what the source holds.
        source_->palette = value;
        Refresh();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        if (machine_ == Machine::Gb || source_->present())
            saveViewerPicture(this, source_->picture, "tiles");
    });

    setUpLayout(Grip::Shown, gba ? "TileView" : "GBTileView");
    // The only place that shows the source's choices, as Refresh leaves the buttons alone. Later
    // on a click changes button and choice together.
    showChoices(groups_, source_->choices);
    // If stretching was stored as on, this already runs Refresh, so the controls and the layout
    // must be complete.
    stretch->restore();
    focusAutoUpdate();
    Refresh();
}

void TileView::Refresh() {
    if (!source_->present())
        return;
    source_->draw();
    bitmap_->setPicture(source_->picture);
}
