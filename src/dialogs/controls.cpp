/*
 * Builds the widgets and layouts that dialogs are put together from. row and column both go
 * through boxOf, and setFixedLayout stacks its items with column. The widgets are created without
 * a parent; they get one, which then owns them, once their layout is set on a widget.
 */
#include "dialogs/controls.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace {

template <class Layout> Layout* boxOf(std::initializer_list<LayoutItem> items) {
    auto* const box = new Layout;
    for (const LayoutItem& item : items) {
        // An item with neither pointer, such as `kStretch`, becomes empty space of its stretch
        // factor.
        if (item.widget)
            box->addWidget(item.widget, item.stretch);
        else if (item.layout)
            box->addLayout(item.layout, item.stretch);
        else
            box->addStretch(item.stretch);
    }
    return box;
}

}  // namespace

QLabel* plainLabel(const QString& text, QWidget* buddy) {
    auto* const label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setBuddy(buddy);
    return label;
}

QHBoxLayout* row(std::initializer_list<LayoutItem> items) {
    return boxOf<QHBoxLayout>(items);
}

QVBoxLayout* column(std::initializer_list<LayoutItem> items) {
    return boxOf<QVBoxLayout>(items);
}

QGroupBox* groupBox(const QString& title, QLayout* contents) {
    auto* const box = new QGroupBox(title);
    box->setLayout(contents);
    return box;
}

QDialogButtonBox* okAndCancel(QDialog* dialog) {
    auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept and reject are virtual, so a dialog's own override runs, such as that of
    // GSACodeSelect.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QPushButton* sideButton(int number, const QString& text) {
    auto* const made = control<QPushButton>(number, text);
    made->setAutoDefault(false);
    return made;
}

QPushButton* okButtonOf(const QDialogButtonBox* buttons) {
    return buttons->button(QDialogButtonBox::Ok);
}

void setFixedLayout(QDialog* dialog, std::initializer_list<LayoutItem> items) {
    dialog->setLayout(column(items));
    // layout() is null until a layout is set, so this has to come second.
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

int textWidth(const QWidget& widget, int characters) {
    return widget.fontMetrics().horizontalAdvance('x') * characters;
}

RadioBox::RadioBox(const QString& title, const QList<Choice>& choices, Qt::Orientation orientation) : QGroupBox(title) {
    auto* const box =
        new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    for (int id = 0; id < choices.size(); ++id) {
        auto* const button = control<QRadioButton>(choices[id].number, choices[id].text);
        // The id is the place in `choices`, not the control's number: of buttons numbered 1199,
        // 1200 and 1201, the second has id 1.
        buttons.addButton(button, id);
        box->addWidget(button);
    }
    setChoice(0);
}

void RadioBox::setChoice(int id) {
    // An id without a button is ignored, and the earlier choice stays.
    if (QAbstractButton* const button = buttons.button(id))
        button->setChecked(true);
}
