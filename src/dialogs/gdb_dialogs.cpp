/*
 * Opens a listening socket on a chosen port, then waits for a debugger to connect to it. The first
 * dialog leaves the socket in its public listener, which the second takes over by move and watches
 * through a socket notifier. Results are read from the public members after the dialogs close.
 */
#include "dialogs/gdb_dialogs.h"

#include "common/host.h"
#include "dialogs/controls.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kOk = 1008;
constexpr int kCancel = 1009;
constexpr int kPort = 1217;

// The waiting dialog has no OK button, so that one is checked for. Cancel is not checked and must
// be present.
QDialogButtonBox* numbered(QDialogButtonBox* buttons) {
    if (QPushButton* const ok = buttons->button(QDialogButtonBox::Ok))
        ok->setObjectName(QString::number(kOk));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(kCancel));
    return buttons;
}

void layOut(QDialog& dialog, const QString& prompt, QWidget* port, QDialogButtonBox* buttons) {
    dialog.setLayout(column({row({plainLabel(prompt, port), port}), numbered(buttons)}));
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace

GDBPortDlg::GDBPortDlg(QWidget* parent)
    : QDialog(parent), port_(control<QLineEdit>(kPort, QString::number(kDefaultDebuggerPort))) {
    setWindowTitle(tr("GDB connection"));
    layOut(*this, tr("Port to wait for connection:"), port_, okAndCancel(this));
    port_->selectAll();
}

// The socket is opened before the dialog closes, so Accepted means that listener holds a live one.
// A failure is reported and closes the dialog as Rejected.
void GDBPortDlg::accept() {
    const u16 port = std::strtol(qPrintable(port_->text()), nullptr, 10);
    listener = listenForDebugger(port, Reach::EveryInterface);
    if (!listener.socket)
        hostErrorBox(listener.failure);
    done(listener.socket ? Accepted : Rejected);
}

// listener is declared before caller_, so the socket has been moved in by the time the notifier
// asks for its descriptor. A waiting connection makes a listening socket readable, which fires the
// notifier.
GDBWaitingDlg::GDBWaitingDlg(QWidget* parent, DebuggerListener listening)
    : QDialog(parent), listener(std::move(listening)), caller_(listener.socket.get(), QSocketNotifier::Read) {
    setWindowTitle(tr("Waiting..."));
    auto* const cancel = new QDialogButtonBox(QDialogButtonBox::Cancel);
    layOut(*this, tr("Waiting for connection on port:"), control<QLabel>(kPort, QString::number(listener.port)),
           cancel);

    connect(cancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(&caller_, &QSocketNotifier::activated, this, &GDBWaitingDlg::answerCaller);
}

// If no connection results, the dialog stays open and goes on waiting.
void GDBWaitingDlg::answerCaller() {
    connection = acceptDebugger(listener);
    if (connection)
        accept();
}

// The notifier is switched off first, as it must not watch a descriptor that has been closed. On
// success the listening socket stays open in listener.
void GDBWaitingDlg::done(int result) {
    caller_.setEnabled(false);
    if (result == Rejected)
        listener.socket.close();
    QDialog::done(result);
}
