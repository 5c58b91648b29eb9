#include "shell/main_wnd.h"

#include "common/run_settings.h"
#include "platform/qt_text.h"
#include "shell/cartridge.h"
#include "shell/config_store.h"
#include "shell/display/display.h"
#include "shell/input/input.h"
#include "shell/tmb.h"

#include <QApplication>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

// The linker takes a resource out of a library only when something asks for it.
static QIcon programIcon() {
    Q_INIT_RESOURCE(icon);
    return QIcon(":/tamberlin.png");
}

namespace {

constexpr int kMoveSettleMs = 250;
constexpr int kPassesBeforeCursorHides = 10;

QVBoxLayout* edgeToEdgeLayout(QWidget* widget) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins({});
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    return layout;
}

// The screen that the window was left on may be gone.
QPoint storedPlace() {
    const QPoint place(tmb->windowX, tmb->windowY);
    return QGuiApplication::screenAt(place) ? place : QGuiApplication::primaryScreen()->availableGeometry().topLeft();
}

std::optional<Path> firstFileOf(const QDropEvent& drop) {
    const QUrl url = drop.mimeData()->urls().value(0);
    return url.isLocalFile() ? std::optional(toPath(url.toLocalFile())) : std::nullopt;
}

std::optional<Command> shortcutOf(const QKeyEvent& event) {
    return commandForKey(tmb->shortcutTable, KeyCombination::of(event));
}

}  // namespace

MainWnd::MainWnd() : menuBar_(new QMenuBar(this)), pictureArea_(new QWidget(this)) {
    QApplication::setWindowIcon(programIcon());
    resetTitle();
    setAcceptDrops(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    QVBoxLayout* layout = edgeToEdgeLayout(this);
    layout->setMenuBar(menuBar_);
    layout->addWidget(pictureArea_);

    edgeToEdgeLayout(pictureArea_);
    pictureArea_->setPalette(QPalette(Qt::black));
    pictureArea_->setAutoFillBackground(true);
    pictureArea_->setMouseTracking(true);
    pictureArea_->installEventFilter(this);

    moveSettled_.setSingleShot(true);
    moveSettled_.setInterval(kMoveSettleMs);
    connect(&moveSettled_, &QTimer::timeout, this, &MainWnd::rememberPosition);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MainWnd::onFocusWindowChanged);
}

// Closing the native window takes the focus away, and by then this is no longer a `MainWnd`.
MainWnd::~MainWnd() {
    qApp->disconnect(this);
}

void MainWnd::setDisplayWidget(QWidget* widget) {
    pictureArea_->layout()->addWidget(widget);
    widget->show();
    pictureArea_->layout()->activate();
}

void MainWnd::showWindowed(QSize pictureSize) {
    const bool wasFullScreen = isFullScreen();
    const QPoint place = storedPlace();
    setWindowState(Qt::WindowNoState);
    const int menuHeight = menuBar_->isVisibleTo(this) ? menuBar_->heightForWidth(pictureSize.width()) : 0;
    const QSize size(pictureSize.width(), pictureSize.height() + menuHeight);
    // A shown window that the window manager has not framed yet would be resized with its inside pinned to where its
    // frame was to go, 20 pixels too high: so the new size waits until the window is on the screen.
    if (!wasFullScreen && isVisible() && !windowHandle()->isExposed()) {
        sizeOnExposure_ = size;
    } else {
        sizeOnExposure_.reset();
        sizeAsked_ = size;
        resize(size);
        if (wasFullScreen)
            placeFrame();
        else if (!isVisible())
            move(place);
        show();
    }
    windowHandle()->installEventFilter(this);  // for the exposure that a waiting size needs
    showCursor();
}

void MainWnd::showFullScreenOn(QScreen* screen) {
    if (isFullScreen() && screen == this->screen())
        return;
    if (moveSettled_.isActive())
        rememberPosition();
    frameToCheck_ = false;
    if (!isVisible() || screen != this->screen()) {
        setWindowState(Qt::WindowNoState);
        setGeometry(screen->geometry());
    }
    sizeOnExposure_.reset();
    showFullScreen();
    showCursor();
}

// The frame goes or comes back on the window as it stands. Qt would unmap the window to change it and map it again at
// once, and a window manager that is still busy with the first map can then leave it off the screen for good.
void MainWnd::setFramed(bool framed) {
    if (moveSettled_.isActive())
        rememberPosition();
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::FramelessWindowHint, !framed);
    overrideWindowFlags(flags);
    if (QWindow* const native = windowHandle()) {
        native->setFlags(flags);
        placeFrame();
    }
}

// The window manager keeps the inside of a window where it stands while its frame comes or goes, and tells the frame's
// size only once it has drawn it: so the inside is put where the frame that it last drew would have its corner at the
// stored place, and put right if the frame that it draws next is not that one.
void MainWnd::placeFrame() {
    const bool framed = !windowFlags().testFlag(Qt::FramelessWindowHint);
    const QMargins frame = framed ? frame_.value_or(QMargins()) : QMargins();
    frameToCheck_ = framed;
    // The place is stored already, and a move still waiting to be stored is undone. Nor is the corner that Qt reckons
    // from a frame that the window manager has yet to draw anything to store.
    moveSettled_.stop();
    const QScopedValueRollback placing(tmb->displayChanging, true);
    // The native window's size is the one last asked for, where the widget's may still be the one before it: a size
    // that the window manager has yet to answer would be undone.
    windowHandle()->setPosition(storedPlace() + QPoint(frame.left(), frame.top()));
}

// In full screen, and while the window manager has drawn no frame yet, there is none to see.
void MainWnd::learnFrame() {
    if (windowFlags().testFlag(Qt::FramelessWindowHint) || windowState() != Qt::WindowNoState || tmb->fullScreen())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    const bool checking = std::exchange(frameToCheck_, false);
    const bool misplaced = checking && frame != frame_;
    frame_ = frame;
    if (misplaced) {
        placeFrame();
        return;
    }
    // Busy, the window manager can answer the frame's change with the size from before the one asked since, and keep
    // it. The widget still counts the size asked, so the native window is asked again.
    if (checking && sizeAsked_ && !sizeOnExposure_ && windowHandle()->size() != *sizeAsked_)
        windowHandle()->resize(*sizeAsked_);
}

void MainWnd::resetTitle() {
    setWindowTitle("Tamberlin");
}

void MainWnd::sendCommand(Command command) {
    if (!tmb->machineRunning && tmb->hooks.runCommand)
        tmb->hooks.runCommand(command);
}

// The user's shortcuts come before the menu bar's Alt keys.
bool MainWnd::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && shortcutOf(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool MainWnd::focusNextPrevChild(bool) {
    return false;  // Tab is a key like any other
}

void MainWnd::keyPressEvent(QKeyEvent* event) {
    if (const auto command = shortcutOf(*event); command && !event->isAutoRepeat())
        sendCommand(*command);
}

bool MainWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle()) {
        if (event->type() == QEvent::Expose && sizeOnExposure_ && windowHandle()->isExposed())
            QTimer::singleShot(0, this, &MainWnd::resizeOnExposure);
        if (event->type() == QEvent::Expose || event->type() == QEvent::Move || event->type() == QEvent::Resize)
            learnFrame();
    } else if (event->type() == QEvent::Resize) {
        onPictureAreaResized();
    }
    return false;
}

void MainWnd::resizeOnExposure() {
    if (sizeOnExposure_) {
        sizeAsked_ = sizeOnExposure_;
        resize(*std::exchange(sizeOnExposure_, std::nullopt));
    }
}

void MainWnd::onPictureAreaResized() {
    if (tmb->displayChanging || tmb->fullScreen() || !tmb->activeDisplay)
        return;
    tmb->surfaceWidth = pictureArea_->width();
    tmb->surfaceHeight = pictureArea_->height();
    tmb->computeDestinationRect();
    tmb->activeDisplay->onWindowResized(tmb->destinationRect.width(), tmb->destinationRect.height());
}

// The game goes on while one of our own viewers has the focus.
void MainWnd::onFocusWindowChanged(const QWindow* focused) {
    tmb->windowActive = focused || !tmb->pauseWhenInactive;
    if (focused && tmb->activeInput)
        tmb->activeInput->reacquireDevices();
    if (tmb->emulationPaused)
        tmb->repaint();
}

void MainWnd::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange)
        isMinimized() ? onMinimised() : onRestored();
    QWidget::changeEvent(event);
}

void MainWnd::onMinimised() {
    if (emulationActive && !tmb->emulationPaused)
        tmb->pausedByMinimise = tmb->emulationPaused = true;
}

void MainWnd::onRestored() {
    if (std::exchange(tmb->pausedByMinimise, false))
        tmb->emulationPaused = false;
}

void MainWnd::closeEvent(QCloseEvent* event) {
    if (tmb->machineRunning)
        return event->ignore();
    if (moveSettled_.isActive())
        rememberPosition();
    emulationActive = false;
    QCoreApplication::exit();  // whatever viewers are still open
}

// A drag is hundreds of moves, and only its end is worth a write to the disk.
void MainWnd::moveEvent(QMoveEvent*) {
    if (!tmb->displayChanging)
        moveSettled_.start();
}

void MainWnd::rememberPosition() {
    moveSettled_.stop();
    if (windowState() != Qt::WindowNoState)
        return;
    const ConfigBatch batch;
    configWriteInt(tmb->windowX = x(), "windowX");
    configWriteInt(tmb->windowY = y(), "windowY");
}

void MainWnd::showCursor() {
    pictureArea_->unsetCursor();
    tmb->cursorHideCountdown = tmb->fullScreen() ? kPassesBeforeCursorHides : 0;
}

void MainWnd::mouseMoveEvent(QMouseEvent*) {
    showCursor();
}

void MainWnd::contextMenuEvent(QContextMenuEvent*) {
    showCursor();
}

void MainWnd::dragEnterEvent(QDragEnterEvent* event) {
    if (firstFileOf(*event))
        event->acceptProposedAction();
}

void MainWnd::dropEvent(QDropEvent* event) {
    const auto file = firstFileOf(*event);
    if (!file || tmb->machineRunning)
        return;

    // Whatever was proposed, the file stays where it is; and its source is not kept waiting under an error box.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QTimer::singleShot(0, this, [this, file] {
        if (!tmb->machineRunning && loadAndStartRom(*file)) {
            raise();
            activateWindow();
        }
    });
}

void setCommandOfItem(QAction& item, Command command) {
    item.setData(static_cast<int>(command));
}

std::optional<Command> commandOfItem(const QAction& item) {
    return item.data().isValid() ? std::optional(static_cast<Command>(item.data().toInt())) : std::nullopt;
}
