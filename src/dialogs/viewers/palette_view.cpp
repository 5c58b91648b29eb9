/*
 * Shows two palettes side by side, grid 0 for backgrounds and grid 1 for sprites, and that index
 * also selects the colours, the save button and the file name. Refresh reloads both from the
 * PaletteSource. A click in a grid reaches pick, which spells out the colour and its place and
 * moves the selection to that grid.
 */
#include "dialogs/viewers/palette_view.h"

#include "common/text.h"
#include "dialogs/viewers/picture_controls.h"
#include "dialogs/viewers/viewer_save.h"
#include "gb/viewers/sources.h"
#include "gba/viewers/sources.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

PaletteView::PaletteView(QWidget* parent, Machine machine)
    : Viewer(parent, machine == Machine::Gba ? tr("Palette View") : tr("GB Palette Viewer")), machine_(machine),
      source_(machine == Machine::Gba ? gbaPaletteSource() : gbPaletteSource()), swatch_(control<ColorControl>(1136)) {
    const bool gba = machine == Machine::Gba;
    // The count is that of one grid, not of both: 32 colours in 4 columns make 8 rows.
    const int columns = gba ? 16 : 4, rows = source_->count() / columns;
    for (int grid = 0; grid < 2; ++grid) {
        grids_[grid] = control<PaletteViewControl>(1125 + grid, columns, rows);
        grids_[grid]->onPalettePicked = [this, grid](int cell, u16 color) { pick(grid, cell, color); };
    }

    // The macro marks the texts for the translation tools, which cannot see through
    // tr(kSaves[grid]).
    static constexpr const char* kSaves[] = {QT_TR_NOOP("Save BG..."), QT_TR_NOOP("Save OBJ...")};
    static constexpr const char* kNames[] = {"bg", "obj"};
    QHBoxLayout* const buttons = row({});
    for (int grid = 0; grid < 2; ++grid) {
        auto* const save = sideButton(1137 + grid, tr(kSaves[grid]));
        connect(save, &QPushButton::clicked, this, [this, grid] {
            if (machine_ == Machine::Gb || source_->present())
                saveViewerPalette(this, source_->colors[grid], kNames[grid]);
        });
        buttons->addWidget(save);
    }
    // makeRefreshButton would repeat the number 1126, which the sprite grid has here, so this
    // button is made by hand.
    auto* const refresh = sideButton(1129, tr("&Refresh"));
    connect(refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    buttons->addWidget(refresh);
    buttons->addWidget(makeCloseButton(tr("&Close")));

    QGridLayout* const fields = fieldRows({{1042, gba ? tr("Address:") : tr("Index:")},
                                           {1043, tr("R:")},
                                           {1044, tr("G:")},
                                           {1045, tr("B:")},
                                           {1041, tr("Value:")}});
    QWidget* const backgrounds = groupBox(gba ? tr("Background") : tr("BG"), column({grids_[0]}));
    QWidget* const sprites = groupBox(tr("Sprite"), column({grids_[1]}));
    setLayout(column({
        row({{backgrounds, 1}, {sprites, 1}}),
        plainLabel(tr("Click on a color for more information")),
        row({swatch_, fields, kStretch}),
        makeAutoUpdateBox(),
        buttons,
    }));

    setUpLayout(Grip::Hidden, gba ? "PaletteView" : "GBPaletteView");
    // This must follow setUpLayout, because it freezes whatever size the window has at that
    // moment.
    if (!gba)
        setFixedSize(size());
    focusAutoUpdate();
    Refresh();
}

// Only the grids are renewed. The swatch and the texts keep the colour as it was when it was
// clicked.
void PaletteView::Refresh() {
    for (int grid = 0; grid < 2; ++grid) {
        source_->reload(grid == 1);
        grids_[grid]->setColors(source_->colors[grid]);
    }
}

void PaletteView::pick(int grid, int cell, u16 color) {
    // Sprite colours are numbered after the background ones, so with 32 per grid sprite cell 3 is
    // place 35. A colour holds red in its lowest five bits, then green, then blue: 0x1234 gives R
    // 20, G 17 and B 4.
    showTexts(*this, ViewerTexts{source_->placeOf(cell + grid * source_->count()),
                                 {1043, std::to_string(color & 31)},
                                 {1044, std::to_string(color >> 5 & 31)},
                                 {1045, std::to_string(color >> 10 & 31)},
                                 {1041, formatText("0x%04X", color)}});
    swatch_->setColor(color);
    // One cell at most is selected across both grids. setSelected does not call onPalettePicked,
    // so this does not come back to pick.
    grids_[1 - grid]->setSelected(-1);
}
