// Pieces that the graphics viewers share: rows of labelled texts, the readout of a picked colour, and the two groups
// of choices that most of them have.
#pragma once

#include "common/viewer_sources.h"
#include "dialogs/controls.h"

#include <QCoreApplication>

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
};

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
