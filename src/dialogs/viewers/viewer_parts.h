// Pieces that the graphics viewers share: rows of labelled texts, the readout of a picked colour, the two groups of
// choices that most of them have, and the box that stretches the picture.
#pragma once

#include "common/viewer_sources.h"
#include "dialogs/controls.h"

#include <QCheckBox>
#include <QCoreApplication>

#include <functional>
#include <string>

class BitmapControl;
class ColorControl;
class QGridLayout;

struct Field {
    int number;  // of the text beside the label
    QString label;
};

// Two labelled texts to a row when `columns` is 2.
QGridLayout* fieldRows(const QList<Field>& fields, int columns = 1);

// Puts each text into the label of its number.
void showTexts(const QWidget& dialog, const ViewerTexts& texts);

struct ChoiceGroup {
    QString title;
    QList<Choice> choices;
    Qt::Orientation orientation = Qt::Vertical;
};

// The two groups of buttons. A click stores the button's index in `chosen` and calls `changed`; both live as long as
// `owner`.
std::array<RadioBox*, 2> choiceGroups(const std::array<ChoiceGroup, 2>& groups, ViewerChoices& chosen, QObject* owner,
                                      const std::function<void()>& changed);

// Checks the chosen buttons, and enables those that the mask allows (bit i: button i, through both groups).
void showChoices(const std::array<RadioBox*, 2>& groups, const ViewerChoices& choices, u32 enabled = ~0u);

// A swatch, and the three components of its colour in the texts 1043 to 1045.
class ColorReadout : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(ColorReadout)

public:
    explicit ColorReadout(Qt::Orientation orientation = Qt::Vertical);

    void show(u16 color);

private:
    ColorControl* swatch_;
};

// "Stretch to fit": stretches the picture over its control, redraws, and keeps its state in the setting `key`.
class StretchBox : public QCheckBox {
    Q_DECLARE_TR_FUNCTIONS(StretchBox)

public:
    StretchBox(BitmapControl* bitmap, std::string key, const std::function<void()>& redraw);

    // Takes the stored state, which redraws when it is on; once the dialog is laid out.
    void restore();

private:
    std::string key_;
};
