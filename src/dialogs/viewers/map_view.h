// A whole background layer of either handheld as one picture, with the map entry under a click.
#pragma once

#include "common/viewer_sources.h"
#include "dialogs/viewer.h"
#include "dialogs/viewers/viewer_parts.h"

class BitmapControl;
class ColorReadout;
class ZoomControl;

class MapView : public Viewer {
    Q_DECLARE_TR_FUNCTIONS(MapView)

public:
    enum class Machine { Gba, Gb };

    MapView(QWidget* parent, Machine machine);

    void Refresh() override;

private:
    void pickBlock(int x, int y);

    Machine machine_;
    std::unique_ptr<MapSource> source_;
    BitmapControl* bitmap_;
    ZoomControl* zoom_;
    ColorReadout* readout_;
    std::array<RadioBox*, 2> groups_;
};
