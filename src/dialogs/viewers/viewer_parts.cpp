/*
 * Supplies the pieces that the viewers share, held together by control numbers: fieldRows makes a
 * label under a number, and showTexts later finds it by that number. choiceGroups carries clicks
 * into a source's choices, and showChoices carries the choices back to the buttons. StretchBox
 * links its check box to a bitmap control and to the stored setting.
 */
#include "dialogs/viewers/viewer_parts.h"

#include "dialogs/viewers/picture_controls.h"
#include "shell/config_store.h"

#include <QAbstractButton>
#include <QGridLayout>

QGridLayout* fieldRows(const QList<Field>& fields, int columns) {
    auto* const grid = new QGridLayout;
    for (int i = 0; i < fields.size(); ++i) {
        auto* const text = control<QLabel>(fields[i].number);
        // Room for the longest address keeps the window from shifting as the values change.
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance("0x00000000"));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Each field takes two grid columns: with 2 fields to a row, field 5 goes to row 2, its
        // label in column 2 and its text in column 3.
        grid->addWidget(plainLabel(fields[i].label), i / columns, 2 * (i % columns));
        grid->addWidget(text, i / columns, 2 * (i % columns) + 1);
    }
    return grid;
}

void showTexts(const QWidget& dialog, const ViewerTexts& texts) {
    // A number that the dialog has no label for is skipped.
    for (const ViewerText& text : texts)
        if (auto* const label = findControl<QLabel>(dialog, text.number))
            label->setText(QString::fromStdString(text.text));
}

void showChoices(const std::array<RadioBox*, 2>& groups, const ViewerChoices& choices, u32 enabled) {
    int bit = 0;
    for (int group = 0; group < 2; ++group) {
        groups[group]->setChoice(choices[group]);
        // The mask runs on through both groups, with ids counted from 0 in each. After a first
        // group of 2 buttons, id 2 of the second is bit 4. The two groups together must fit in 32
        // bits.
        for (QAbstractButton* const button : groups[group]->buttons.buttons())
            button->setEnabled(enabled >> (bit + groups[group]->buttons.id(button)) & 1);
        bit += groups[group]->buttons.buttons().size();
    }
}

std::array<RadioBox*, 2> choiceGroups(const std::array<ChoiceGroup, 2>& groups, ViewerChoices& chosen, QObject* owner,
                                      const std::function<void()>& changed) {
    std::array<RadioBox*, 2> boxes{};
    for (int group = 0; group < 2; ++group) {
        boxes[group] = new RadioBox(groups[group].title, groups[group].choices, groups[group].orientation);
        // The choices are held by reference and must outlive the connection, while the callback is
        // copied. The choice is stored before the callback, which may draw from it.
        QObject::connect(&boxes[group]->buttons, &QButtonGroup::idClicked, owner, [&chosen, changed, group](int id) {
            chosen[group] = id;
            changed();
        });
    }
    return boxes;
}

ColorReadout::ColorReadout(Qt::Orientation orientation) : swatch_(control<ColorControl>(1136)) {
    QBoxLayout* const components =
        orientation == Qt::Vertical ? static_cast<QBoxLayout*>(column({})) : static_cast<QBoxLayout*>(row({}));
    for (const int number : {1043, 1044, 1045}) {
        auto* const text = control<QLabel>(number);
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance("G: 00"));
        components->addWidget(text);
    }
    auto* const layout = row({swatch_, components});
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
}

void ColorReadout::show(u16 color) {
    swatch_->setColor(color);
    static constexpr const char* kComponents[] = {"R: %1", "G: %1", "B: %1"};
    // The search is limited to this readout. Label 1043 + i shows the five bits from 5 * i up, so
    // 0x7C00 reads R: 0, G: 0, B: 31.
    for (int i = 0; i < 3; ++i)
        findControl<QLabel>(*this, 1043 + i)->setText(QString(kComponents[i]).arg(color >> (5 * i) & 31));
}

StretchBox::StretchBox(BitmapControl* bitmap, std::string key, const std::function<void()>& redraw)
    : QCheckBox(tr("Stretch to fit")), key_(std::move(key)) {
    // The bitmap changes mode before the redraw. The key is read from the member, since the
    // parameter has been moved from.
    connect(this, &QCheckBox::toggled, this, [this, bitmap, redraw](bool on) {
        bitmap->setStretch(on);
        redraw();
        configWriteInt(on, key_);
    });
}

void StretchBox::restore() {
    // The box starts unchecked and toggled fires only on a change, so a stored 0, or no stored
    // value, does nothing, while a stored 1 stretches and redraws at once.
    setChecked(configReadInt(key_, 0) != 0);
}
