/*
 * Implements dialogs that ask for one number on a shared base, which lays out the prompt, field
 * and hint. The derived classes differ in how they check the text and deliver the answer: one
 * stores a setting, the others end the dialog with the number as its result code.
 */
#include "dialogs/options/number_dialogs.h"

#include "common/host.h"
#include "dialogs/controls.h"
#include "shell/tmb.h"

#include <QLineEdit>
#include <climits>

NumberDlg::NumberDlg(QWidget* parent, const Form& form)
    : QDialog(parent), edit_(control<QLineEdit>(form.editNumber, QString::number(form.value))) {
    setWindowTitle(form.title);
    QLabel* const hint = plainLabel(form.hint);
    setFixedLayout(this, {plainLabel(form.prompt, edit_), edit_, hint, okAndCancel(this)});
    // Done after the layout has given the label a parent, as a label shown without one would open
    // as a window of its own.
    hint->setVisible(!form.hint.isEmpty());
    edit_->selectAll();
}

int NumberDlg::typedNumber() const {
    // "12abc" gives 12 and "abc" gives 0. strtoll() stops at the limits of long long, and the
    // clamp then brings the number into the range of int.
    const long long number = std::strtoll(qPrintable(edit_->text()), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

void NumberDlg::askAgain(const std::string& complaint) {
    hostShowError(complaint);
    edit_->setFocus();
    edit_->selectAll();
}

MaxScale::MaxScale(QWidget* parent)
    : NumberDlg(parent, {.title = tr("Fullscreen scale"),
                         .prompt = tr("Enter the maxium fullscreen &scale:"),
                         .hint = tr("Enter 0 to use maximum scale."),
                         .editNumber = 1041,
                         .value = tmb->fullScreenMaxScale}) {}

void MaxScale::accept() {
    // Negative input such as -5 counts as 0.
    tmb->fullScreenMaxScale = std::max(typedNumber(), 0);
    QDialog::accept();
}

RewindInterval::RewindInterval(QWidget* parent, int seconds)
    : NumberDlg(parent, {.title = tr("Select rewind interval"),
                         .prompt = tr("Enter rewind &interval (0...600) seconds:"),
                         .hint = tr("Enter 0 to disable rewind."),
                         .editNumber = 1248,
                         .value = seconds}) {
    edit_->setMaxLength(3);
    // Setting the maximum length can drop the selection that the base constructor made.
    edit_->selectAll();
}

void RewindInterval::accept() {
    const int seconds = typedNumber();
    if (seconds < 0 || seconds > kLongestRewindInterval)
        return askAgain(messageText(Message::InvalidRewindInterval));
    // Zero is a valid answer here but also QDialog's usual result for a cancel, hence the separate
    // kCancelled.
    done(seconds);
}

Throttle::Throttle(QWidget* parent)
    : NumberDlg(parent, {.title = tr("Throttle"),
                         .prompt = tr("Enter desired &throttle (5%...1000%):"),
                         .hint = {},
                         .editNumber = 1242,
                         .value = 0}) {}

void Throttle::accept() {
    bool isInteger = false;
    // Stricter than typedNumber(): "50%" and an empty field are refused rather than read as 50 and
    // 0.
    const int percent = edit_->text().toInt(&isInteger);
    if (!isInteger)
        return askAgain(tr("Please enter an integer.").toStdString());
    if (percent < kSlowestThrottle || percent > kFastestThrottle)
        return askAgain(messageText(Message::InvalidThrottle));
    done(percent);
}
