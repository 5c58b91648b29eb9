/*
 * Shows modal boxes, and lets a caller gather error texts that would otherwise open one. Errors
 * come in through hostShowError, which opens a box unless collectErrors is running further up the
 * call stack; then the text is added to that caller's string. The pointer `collectedErrors` is the
 * switch between the two.
 */
#include "shell/message_box.h"

#include "common/host.h"
#include "platform/qt_text.h"
#include "shell/language.h"
#include "shell/main_wnd.h"
#include "shell/tmb.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace {

std::string* collectedErrors = nullptr;

QWidget* boxOwner() {
    if (QWidget* dialog = QApplication::activeModalWidget())
        return dialog;
    return tmb ? tmb->mainWindow.get() : nullptr;
}

}  // namespace

int showMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                   QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, caption, text, buttons, boxOwner());
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

bool confirmAction(Message question) {
    return showMessageBox(QMessageBox::Warning, loadResString(Message::ConfirmAction), loadResString(question),
                          QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void hostShowError(const std::string& text) {
    // With "a" held, a new "b" makes "a\nb"; the first text gets no line break before it.
    if (collectedErrors)
        *collectedErrors += collectedErrors->empty() ? text : '\n' + text;
    else
        showMessageBox(QMessageBox::Critical, loadResString(Message::Error), toQString(text));
}

std::string collectErrors(const std::function<void()>& operation) {
    std::string errors;
    {
        // Puts the earlier pointer back even if the operation throws, so it never outlives
        // `errors`, and a nested collection returns to the outer one.
        const QScopedValueRollback collecting(collectedErrors, &errors);
        operation();
    }
    return errors;
}

bool reportingFailure(bool (*operation)(const Path&), const Path& path, Message fallback) {
    bool succeeded = false;
    const std::string errors = collectErrors([&] { succeeded = operation(path); });
    // The collection is over by now, so this opens a box or joins an outer collection. Errors are
    // shown even if the operation succeeded.
    if (!errors.empty())
        hostShowError(errors);
    else if (!succeeded)
        hostErrorBox(fallback, path);
    return succeeded;
}
