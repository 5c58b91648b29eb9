// The Advance's I/O registers one at a time: the value, and a box for each of its bits. Applying a value writes it as
// the game would, with all its effects.
#pragma once

#include "common/types.h"
#include "dialogs/viewer.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

class IOViewer : public Viewer {
    Q_DECLARE_TR_FUNCTIONS(IOViewer)

public:
    explicit IOViewer(QWidget* parent);

    void Refresh() override;

private:
    u16 checkedValue() const;
    void showValue(u16 value);
    void apply();

    QComboBox* register_;
    QLabel* value_;
    std::array<QCheckBox*, 16> bits_;
};
