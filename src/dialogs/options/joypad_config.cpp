/*
 * Builds the input assignment dialogs from lists of fields, where a field ties a label and a
 * control number to a code list of the active input back end. The edit controls work on copies,
 * and accept() writes these back, so cancelling changes no assignment. While a dialog exists, a
 * timer has the back end report device events, which the controls need to see presses.
 */
#include "dialogs/options/joypad_config.h"

#include "dialogs/controls.h"
#include "dialogs/options/joypad_edit_control.h"
#include "shell/input/input.h"
#include "shell/tmb.h"

#include <QCheckBox>
#include <QFormLayout>

namespace {

constexpr std::chrono::milliseconds kPollPeriod(50);

}  // namespace

InputConfigDlg::InputConfigDlg(QWidget* parent, const QString& title, const std::vector<Field>& fields)
    : QDialog(parent) {
    setWindowTitle(title);
    // Made before the fields, because they keep a pointer to it and look at its state on each
    // press.
    auto* const addsKeys = control<QCheckBox>(1268, tr("&Assign additional keys to functions"));
    auto* const form = new QFormLayout;
    for (const Field& field : fields) {
        auto* const edit = control<JoypadEditControl>(field.number, field.codes, addsKeys);
        edit->setMinimumWidth(textWidth(*this, 32));
        form->addRow(plainLabel(field.label, edit), edit);
        // This is the address of the back end's list, not of the Field, so it stays good after the
        // vector of fields is gone.
        edits_.emplace_back(edit, &field.codes);
    }
    setFixedLayout(this, {form, addsKeys, okAndCancel(this)});

    connect(&poll_, &QTimer::timeout, this, [] { tmb->activeInput->reportDeviceEvents(); });
    poll_.start(kPollPeriod);
}

void InputConfigDlg::accept() {
    for (const auto& [edit, codes] : edits_)
        *codes = edit->codes();
    // This comes after the lists are written, so that it works on the new assignments.
    tmb->activeInput->fillDefaultKeys();
    QDialog::accept();
}

// A pad number of -1 or 4 falls back to pad 0 before it can reach the back end. fieldsOf() is
// static because it runs before the base class is constructed.
JoypadConfig::JoypadConfig(QWidget* parent, int pad)
    : InputConfigDlg(parent, tr("Joypad configuration"), fieldsOf(pad >= 0 && pad < kPadCount ? pad : 0)) {}

std::vector<InputConfigDlg::Field> JoypadConfig::fieldsOf(int pad) {
    using enum PadKey;
    // The reference return type is needed: without it the lambda would return a copy, to which
    // Field::codes cannot bind.
    const auto codes = [pad](PadKey key) -> InputCodeList& { return tmb->activeInput->codes(pad, key); };
    return {
        {1000, tr("Up"), codes(Up)},
        {1001, tr("Down"), codes(Down)},
        {1002, tr("Left"), codes(Left)},
        {1003, tr("Right"), codes(Right)},
        {1004, tr("A"), codes(A)},
        {1005, tr("B"), codes(B)},
        {1012, tr("L"), codes(L)},
        {1014, tr("R"), codes(R)},
        {1006, tr("Select"), codes(Select)},
        {1007, tr("Start"), codes(Start)},
        {1010, tr("Speed Up"), codes(Speed)},
        {1011, tr("Screenshot"), codes(Capture)},
        {1013, tr("GS"), codes(GS)},
    };
}

MotionConfig::MotionConfig(QWidget* parent)
    : InputConfigDlg(parent, tr("Motion Sensor"),
                     {
                         {1000, tr("Up:"), tmb->activeInput->codes(MotionKey::Up)},
                         {1001, tr("Down:"), tmb->activeInput->codes(MotionKey::Down)},
                         {1002, tr("Left:"), tmb->activeInput->codes(MotionKey::Left)},
                         {1003, tr("Right:"), tmb->activeInput->codes(MotionKey::Right)},
                     }) {}
