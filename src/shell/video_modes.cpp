// Starting the display, and fitting window and picture to the video mode and the loaded machine.
#include "common/frame_buffer.h"
#include "gb/video/picture.h"
#include "shell/config_store.h"
#include "shell/display/display.h"
#include "shell/display/drivers.h"
#include "shell/main_wnd.h"
#include "shell/mode_geometry.h"
#include "shell/tmb.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>

namespace {

void adoptEmulatedSize() {
    const PictureSize size = tmb->loadedSystem == ImageType::Gb ? dmgPictureSize() : kGbaPicture;
    tmb->emulatedWidth = size.width;
    tmb->emulatedHeight = size.height;
}

// Only DirectDraw keeps a menu in full screen.
void showOrHideMenuBar() {
    if (!tmb->fullScreen())
        tmb->menuShown = true;
    const bool offered = !tmb->fullScreen() || tmb->renderMethod == RenderMethod::DirectDraw;
    tmb->mainWindow->mainMenu().setVisible(offered && tmb->menuShown);
}

void fitWindowToPicture() {
    const QScopedValueRollback changing(tmb->displayChanging, true);
    adoptEmulatedSize();
    const QSize surface = surfaceSizeFor(*tmb, {tmb->emulatedWidth, tmb->emulatedHeight});
    tmb->surfaceWidth = surface.width();
    tmb->surfaceHeight = surface.height();

    showOrHideMenuBar();
    if (tmb->fullScreen())
        tmb->mainWindow->showFullScreenOn(screenOfDriver(tmb->videoDriverGuid));
    else
        tmb->mainWindow->showWindowed(surface);
    tmb->computeDestinationRect();
}

void fitDisplayToWindow() {
    tmb->choosePixelFilter();
    tmb->activeDisplay->onWindowResized(tmb->destinationRect.width(), tmb->destinationRect.height());
    tmb->repaint();
}

void adoptFixedModeSize() {
    if (const auto size = fixedModeSize(tmb->videoMode)) {
        tmb->fullScreenWidth = size->width();
        tmb->fullScreenHeight = size->height();
        tmb->fullScreenDepth = tmb->videoMode >= VideoMode::Full1024x768 ? 32 : 16;
    }
}

void storeVideoMode() {
    const ConfigBatch batch;
    configWriteInt(static_cast<int>(tmb->videoMode), "video");
    if (tmb->videoMode == VideoMode::FullCustom) {
        configWriteInt(tmb->fullScreenWidth, "fsWidth");
        configWriteInt(tmb->fullScreenHeight, "fsHeight");
        configWriteInt(tmb->fullScreenDepth, "fsColorDepth");
    }
}

}  // namespace

bool TMB::startDisplay(bool force) {
    autoFrameSkip = {};
    if (recreateDisplay(force))
        return true;

    renderMethod = RenderMethod::DirectDraw;
    videoMode = VideoMode::Window1x;
    fullScreenAdapter = 0;
    videoDriverGuid.reset();
    return recreateDisplay(true);
}

bool TMB::recreateDisplay(bool force) {
    if (activeDisplay) {
        if (activeDisplay->backEndKind() == renderMethod && !force)
            return true;
        activeDisplay->closeDisplay();
        activeDisplay.reset();
        configWriteInt(static_cast<int>(renderMethod), "renderMethod");
    }

    fitWindowToPicture();
    activeDisplay = createDisplay(renderMethod);
    if (!activeDisplay->openDisplay(&mainWindow->pictureArea()))
        return false;
    mainWindow->setDisplayWidget(activeDisplay->widget());
    fitDisplayToWindow();
    return true;
}

void TMB::applyVideoMode(VideoMode mode) {
    // Between windowed modes, a new size is all it takes.
    const bool restart =
        std::exchange(customModeChanged, false) || (mode != videoMode && (fullScreen() || isFullScreen(mode)));
    if (restart)
        (fullScreen() ? lastFullScreenMode : lastWindowedMode) = videoMode;
    videoMode = mode;
    storeVideoMode();

    if (restart) {
        adoptFixedModeSize();
        mainWindow->resetTitle();
        if (!startDisplay(true))
            QCoreApplication::exit(EXIT_FAILURE);
    } else {
        fitWindowToPicture();
        fitDisplayToWindow();
    }
}

void TMB::computeDestinationRect() {
    destinationRect = destinationRectFor(*this, {surfaceWidth, surfaceHeight});
}

void TMB::toggleMenu() {
    if (!fullScreen()) {
        applyVideoMode(lastFullScreenMode);
    } else if (renderMethod != RenderMethod::DirectDraw) {
        applyVideoMode(lastWindowedMode);
    } else {
        menuShown = !menuShown;
        showOrHideMenuBar();
    }
}

void TMB::reloadMenu() {
    if (!mainWindow || !hooks.fillMainMenu)
        return;
    QMenuBar& bar = mainWindow->mainMenu();
    for (const QAction* item : bar.actions())
        item->menu()->deleteLater();  // one of its items may have brought us here
    bar.clear();
    hooks.fillMainMenu(bar);
    shortcutManager.RefreshMenuTexts(bar);
}
