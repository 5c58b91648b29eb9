// One hardware sprite of either handheld at a time: its picture and its attributes.
#pragma once

#include "common/viewer_sources.h"
#include "dialogs/viewer.h"
#include "dialogs/viewers/map_view.h"

class QLineEdit;
class QScrollBar;

class OamView : public Viewer {
    Q_DECLARE_TR_FUNCTIONS(OamView)

public:
    using Machine = MapView::Machine;

    OamView(QWidget* parent, Machine machine);

    void Refresh() override;
    int object() const { return object_; }

private:
    void typeNumber(const QString& text);
    void scrollTo(int value);

    Machine machine_;
    std::unique_ptr<SpriteSource> source_;
    int object_ = 0;
    BitmapControl* bitmap_;
    ZoomControl* zoom_;
    ColorReadout* readout_;
    QLineEdit* number_;
    QScrollBar* scroll_;
};
