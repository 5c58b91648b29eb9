// The two steps to a remote debugger's connection: choosing the port, and waiting on it.
#pragma once

#include "gba/debug/sockets.h"

#include <QDialog>
#include <QSocketNotifier>

class QLineEdit;

// Accepted once it listens. A failure is shown, and rejects it.
class GDBPortDlg : public QDialog {
    Q_OBJECT

public:
    explicit GDBPortDlg(QWidget* parent);

    void accept() override;

    DebuggerListener listener;

private:
    QLineEdit* port_;
};

// Accepted once a debugger has connected. Giving up frees the port at once.
class GDBWaitingDlg : public QDialog {
    Q_OBJECT

public:
    GDBWaitingDlg(QWidget* parent, DebuggerListener listening);

    void done(int result) override;

    DebuggerListener listener;
    FileDescriptor connection;

private:
    void answerCaller();

    QSocketNotifier caller_;
};
