// The program's message boxes. Their text is never taken for markup, and no frame runs while one is open.
#pragma once

#include "common/messages.h"
#include "common/path.h"

#include <QMessageBox>
#include <functional>

// Over the dialog that is open, or else over the main window. Gives the button that was pressed.
int showMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                   QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// OK or Cancel, under the caption "Please confirm action".
bool confirmAction(Message question);

// Runs `operation`, and gives the errors that it would have shown, a line each.
std::string collectErrors(const std::function<void()>& operation);

// A machine explains some of its failures and passes over others. This shows `fallback` for the others.
bool reportingFailure(bool (*operation)(const Path&), const Path& path, Message fallback);
