// A block of either handheld's tile memory as a grid of tiles, in a chosen palette.
#pragma once

#include "common/viewer_sources.h"
#include "dialogs/viewer.h"
#include "dialogs/viewers/map_view.h"

class QSlider;

class TileView : public Viewer {
    Q_DECLARE_TR_FUNCTIONS(TileView)

public:
    using Machine = MapView::Machine;

    TileView(QWidget* parent, Machine machine);

    void Refresh() override;

private:
    Machine machine_;
    std::unique_ptr<TileSource> source_;
    BitmapControl* bitmap_;
    ZoomControl* zoom_;
    ColorReadout* readout_;
    QSlider* palette_;
    std::array<RadioBox*, 2> groups_;
};
