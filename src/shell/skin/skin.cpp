#include "shell/skin/skin.h"

#include "shell/main_wnd.h"
#include "shell/skin/skin_button.h"
#include "shell/tmb.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QWindow>

CSkin::CSkin(SkinDesign design, MainWnd& window) : design_(std::move(design)), window_(window) {
    attach();
}

CSkin::~CSkin() {
    detach();
}

void CSkin::attach() {
    window_.setFramed(false);
    window_.layout()->setEnabled(false);
    window_.setFixedSize(size());
    window_.setMask(design_.region);
    window_.pictureArea().setGeometry(drawRect());
    window_.installEventFilter(this);
    for (const ButtonDesign& button : design_.buttons)
        buttons_.push_back(std::make_unique<SkinButton>(button, window_));
}

void CSkin::detach() {
    buttons_.clear();
    tmb->skinButtonBits = tmb->skinButtonTap = 0;
    window_.removeEventFilter(this);
    // The outline comes off before the frame goes back on: while its frame changes the widget may count as not
    // created, and a mask cleared then never reaches the native window, which goes on wearing it.
    window_.clearMask();
    if (QWindow* const native = window_.windowHandle())
        native->setMask({});
    window_.setFramed(true);
    window_.setFixedSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);  // no longer fixed
    window_.layout()->setEnabled(true);
    window_.layout()->invalidate();
}

bool CSkin::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint: QPainter(&window_).drawImage(0, 0, design_.picture); break;
    case QEvent::ContextMenu: showMenus(*static_cast<QContextMenuEvent*>(event)); break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: followPointer(*static_cast<QMouseEvent*>(event)); break;
    default: break;
    }
    return false;
}

// The window manager takes a move over with the button held, and lets go at its release. A release that comes before it
// has taken over leaves it moving the window with no button held, until the next click: so a click that has not
// dragged never starts a move, and the move starts once the pointer has gone as far as a drag must.
void CSkin::followPointer(const QMouseEvent& event) {
    const QPoint at = event.globalPosition().toPoint();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        if (event.button() == Qt::LeftButton)
            pressedAt_ = at;
        break;
    case QEvent::MouseMove:
        if (pressedAt_ && event.buttons() & Qt::LeftButton &&
            (at - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
            pressedAt_.reset();
            window_.windowHandle()->startSystemMove();
        }
        break;
    default:
        if (event.button() == Qt::LeftButton)
            pressedAt_.reset();
        break;
    }
}

void CSkin::showMenus(const QContextMenuEvent& request) {
    auto* const popup = new QMenu(&window_);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->addActions(window_.mainMenu().actions());
    const bool byKey = request.reason() == QContextMenuEvent::Keyboard;
    popup->popup(byKey ? window_.mapToGlobal(drawRect().center()) : request.globalPos());
}
