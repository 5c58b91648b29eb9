// Either handheld's background and sprite palettes as two grids of colours, each of which can be saved.
#pragma once

#include "common/viewer_sources.h"
#include "dialogs/viewer.h"
#include "dialogs/viewers/map_view.h"

class PaletteViewControl;

class PaletteView : public Viewer {
    Q_DECLARE_TR_FUNCTIONS(PaletteView)

public:
    using Machine = MapView::Machine;

    PaletteView(QWidget* parent, Machine machine);

    void Refresh() override;

private:
    void pick(int grid, int cell, u16 color);

    Machine machine_;
    std::unique_ptr<PaletteSource> source_;
    std::array<PaletteViewControl*, 2> grids_;
    ColorControl* swatch_;
};
