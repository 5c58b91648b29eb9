#include "dialogs/link/server_wait.h"

#include "dialogs/controls.h"

#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int kProgressSteps = 10;

}  // namespace

ServerWait::ServerWait(QWidget* parent) : QDialog(parent), progress_(control<QProgressBar>(40323)) {
    setObjectName("40304");
    setWindowTitle(tr("Waiting for players"));
    auto* const cancel = control<QPushButton>(2, tr("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &ServerWait::reject);
    progress_->setRange(0, kProgressSteps);
    progress_->setTextVisible(false);

    QVBoxLayout* const layout = column({});
    for (int line = 0; line < kLineCount; ++line) {
        lines_[line] = control<QLabel>(1187 + line);
        lines_[line]->setMinimumWidth(textWidth(*lines_[line], 36));
        layout->addWidget(lines_[line]);
    }
    layout->addWidget(progress_);
    layout->addLayout(row({kStretch, cancel}));
    setLayout(layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ServerWait::~ServerWait() {
    if (!threadDone_)
        linkStop();
}

void ServerWait::watchLinkThread() {
    threadDone_ = false;
    exec();
}

void ServerWait::setLine(int line, const QString& text) {
    if (line >= 0 && line < kLineCount)
        lines_[line]->setText(text);
}

void ServerWait::stepProgress() {
    progress_->setValue((progress_->value() + 1) % (kProgressSteps + 1));
}

void ServerWait::finish() {
    threadDone_ = true;
    accept();
}

void ServerWait::reject() {
    if (!threadDone_)
        linkStop();
    threadDone_ = true;
    QDialog::reject();
}
