// Makes and finds the numbered controls of a dialog. A control's number is its object name.
#pragma once

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <initializer_list>

// control<QCheckBox>(1234, tr("Stretch to fit")); the layout that it is added to gives it its parent.
template <class Control, class... Args> Control* control(int number, Args&&... args) {
    auto* const made = new Control(std::forward<Args>(args)...);
    made->setObjectName(QString::number(number));
    if constexpr (std::is_base_of_v<QLabel, Control>)
        made->setTextFormat(Qt::PlainText);
    return made;
}

template <class Control> Control* findControl(const QWidget& dialog, int number) {
    return dialog.findChild<Control*>(QString::number(number));
}

// Plain text, never markup: what a label shows may come from a cartridge or a language file.
QLabel* plainLabel(const QString& text, QWidget* buddy = nullptr);

// One entry of a row or a column: a widget, a nested layout, or `kStretch`.
struct LayoutItem {
    LayoutItem(QWidget* widget, int stretch = 0) : widget(widget), stretch(stretch) {}
    LayoutItem(QLayout* layout, int stretch = 0) : layout(layout), stretch(stretch) {}
    constexpr LayoutItem() = default;

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int stretch = 1;
};

constexpr LayoutItem kStretch;

QHBoxLayout* row(std::initializer_list<LayoutItem> items);
QVBoxLayout* column(std::initializer_list<LayoutItem> items);
QGroupBox* groupBox(const QString& title, QLayout* contents);

// A push button that never becomes the dialog's default, so that Enter in the dialog's fields does not press it.
QPushButton* sideButton(int number, const QString& text);

// OK and Cancel, bound to the dialog's accept and reject.
QDialogButtonBox* okAndCancel(QDialog* dialog);
QPushButton* okButtonOf(const QDialogButtonBox* buttons);

// Stacks the items in a dialog that is just as large as they need, and cannot be resized.
void setFixedLayout(QDialog* dialog, std::initializer_list<LayoutItem> items);

// Room for about that many characters.
int textWidth(const QWidget& widget, int characters);

struct Choice {
    int number;
    QString text;
};

// A titled box of radio buttons whose ids count from zero; the first is checked.
class RadioBox : public QGroupBox {
public:
    RadioBox(const QString& title, const QList<Choice>& choices, Qt::Orientation orientation = Qt::Vertical);

    int choice() const { return buttons.checkedId(); }
    void setChoice(int id);

    QButtonGroup buttons;
};
