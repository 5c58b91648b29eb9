// Choosing the custom full-screen mode, and confirming that a new mode can be seen.
#pragma once

#include "shell/display/display.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

class QLabel;
class QListWidget;

// Asks for the screen, when there are several, and then for one of its modes. Gives the mode's code or
// `kNoDisplayMode`. The driver becomes the chosen screen, or null for the primary one.
int selectDisplayMode(QWidget* parent, QScreen*& driver);

// The usual sizes that fit into a monitor of this many pixels, and its own.
std::vector<DisplayMode> displayModesFor(QSize monitor);

// Ends with the number that goes with the chosen line, or with `kCancelled`.
class ListChoiceDlg : public QDialog {
public:
    static constexpr int kCancelled = -1;

    void accept() override;
    void reject() override { done(kCancelled); }

protected:
    ListChoiceDlg(QWidget* parent, const QString& title, const QString& prompt, int listNumber);

    void addLine(const QString& text, int number);

    QListWidget* const list_;
};

// The numbers are the drivers' places in the list.
class VideoDriverSelect : public ListChoiceDlg {
    Q_DECLARE_TR_FUNCTIONS(VideoDriverSelect)

public:
    VideoDriverSelect(QWidget* parent, const QList<QScreen*>& drivers);
};

// The numbers are mode codes.
class VideoModeSelect : public ListChoiceDlg {
    Q_DECLARE_TR_FUNCTIONS(VideoModeSelect)

public:
    VideoModeSelect(QWidget* parent, const std::vector<DisplayMode>& modes);
};

// Cancels itself after ten seconds. It stays centred over the main window, which may still be growing to the new mode.
class ModeConfirm : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(ModeConfirm)

public:
    explicit ModeConfirm(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void countDown();
    void centreOverParent();

    int secondsLeft_ = 10;
    QLabel* const count_;
    QTimer seconds_{this};
};
