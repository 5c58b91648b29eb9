// Edits a copy of the three sets of colours that stand in for the first model's four shades.
#pragma once

#include "gb/video/palette.h"

#include <QCoreApplication>
#include <QDialog>
#include <span>

class ColorButton;
class QComboBox;
class RadioBox;

class GBColorDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(GBColorDlg)

public:
    explicit GBColorDlg(QWidget* parent);

    const auto& sets() const { return sets_; }
    int selectedSet() const;

private:
    QWidget* shadeButtons(const QString& title, int firstShade);
    std::span<u16, dmg::kMonoSetSize> selectedColors();
    void showSet();
    void usePreset(int preset);
    void pickColor(int shade);

    decltype(dmgMonoPalettes) sets_ = dmgMonoPalettes;
    RadioBox* setChoice_;
    QComboBox* presets_;
    std::array<ColorButton*, dmg::kMonoSetSize> buttons_;
};
