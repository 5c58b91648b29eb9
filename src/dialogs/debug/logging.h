// The log window: everything the emulator has logged, and the categories of verbose output. There is one at most;
// however it ends, it is gone, and the menu opens a new one.
#pragma once

#include "dialogs/resize_dlg.h"

#include <QCoreApplication>
#include <QTimer>
#include <string>

class QPlainTextEdit;

class Logging : public ResizeDlg {
    Q_DECLARE_TR_FUNCTIONS(Logging)

public:
    explicit Logging(QWidget* parent);
    ~Logging() override;

    QPlainTextEdit* edit() const { return edit_; }

    // Shows what is waiting at once, rather than at the next tick.
    void flush();

private:
    void take(std::string_view piece);
    void clear();
    void save();

    QPlainTextEdit* edit_;
    std::string waiting_;  // a game may log thousands of lines a frame: the window takes them in a few times a second
    QTimer flushTimer_;
};

inline Logging* logWindow = nullptr;

void showLogWindow(QWidget* owner);
