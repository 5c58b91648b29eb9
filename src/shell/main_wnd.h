// The program's one main window: a menu bar over the area that the display draws in.
#pragma once

#include "shell/command.h"

#include <QMargins>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <optional>

class QMenuBar;

class MainWnd : public QWidget {
    Q_OBJECT

public:
    MainWnd();
    ~MainWnd() override;

    QMenuBar& mainMenu() const { return *menuBar_; }
    QWidget& pictureArea() const { return *pictureArea_; }

    // Lays a child of `pictureArea` over the whole of it.
    void setDisplayWidget(QWidget* widget);

    void showWindowed(QSize pictureSize);
    void showFullScreenOn(QScreen* screen);

    // Puts the frame and title bar on or takes them off, leaving the window's outer corner at the stored place.
    void setFramed(bool framed);

    void resetTitle();

    // The one way in for menus, keys and skin buttons. A command whose rule disables it is dropped.
    void sendCommand(Command command);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void onPictureAreaResized();
    void resizeOnExposure();
    void onFocusWindowChanged(const QWindow* focused);
    void onMinimised();
    void onRestored();
    void rememberPosition();
    void placeFrame();
    void learnFrame();
    void showCursor();

    QMenuBar* menuBar_;
    QWidget* pictureArea_;
    QTimer moveSettled_;
    std::optional<QSize> sizeOnExposure_;
    std::optional<QMargins> frame_;   // what the window manager last put around the plain window
    bool frameToCheck_ = false;       // placed by a frame, and sized, before the window manager has shown either
    std::optional<QSize> sizeAsked_;  // the windowed size last asked of the window manager
};

// A menu item carries its command.
void setCommandOfItem(QAction& item, Command command);
std::optional<Command> commandOfItem(const QAction& item);
