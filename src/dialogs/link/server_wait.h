// The dialog that shows how far the link thread has come while the user waits for the other players. Cancel ends the
// thread and its connections.
#pragma once

#include "shell/link/link_play.h"

#include <QCoreApplication>
#include <QDialog>
#include <array>

class QLabel;
class QProgressBar;

class ServerWait : public QDialog, public LinkWaitView {
    Q_DECLARE_TR_FUNCTIONS(ServerWait)

public:
    explicit ServerWait(QWidget* parent);
    ~ServerWait() override;

    // Modal, while the link thread that was started for it runs.
    void watchLinkThread();

    QObject* receiver() override { return this; }
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    void setLine(int line, const QString& text) override;
    void stepProgress() override;
    void finish() override;

    void reject() override;

private:
    std::array<QLabel*, kLineCount> lines_{};
    QProgressBar* const progress_;
    bool threadDone_ = true;
};
