// Starting the display, and fitting window and picture to the video mode and the loaded machine.
#include "common/frame_buffer.h"
#include "gb/video/picture.h"
#include "platform/paths.h"
#include "shell/config_store.h"
#include "shell/display/display.h"
#include "shell/display/drivers.h"
#include "shell/main_wnd.h"
#include "shell/mode_geometry.h"
#include "shell/skin/skin.h"
#include "shell/tmb.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>

namespace {

void adoptEmulatedSize() {
    // With anything but a Game Boy game, the size is that of the GBA.
    const PictureSize size = tmb->loadedSystem == ImageType::Gb ? dmgPictureSize() : kGbaPicture;
    tmb->emulatedWidth = size.width;
    tmb->emulatedHeight = size.height;
}

// Only DirectDraw keeps a menu in full screen, and a skin has no room for one.
void showOrHideMenuBar() {
    // A menu hidden in full screen comes back on return to a window.
    if (!tmb->fullScreen())
        tmb->menuShown = true;
    const bool offered = tmb->fullScreen() ? tmb->renderMethod == RenderMethod::DirectDraw : !tmb->skin;
    tmb->mainWindow->mainMenu().setVisible(offered && tmb->menuShown);
}

void fitWindowToPicture() {
    // The earlier value is restored, not false, so the flag stays set when refreshSkin() has set
    // it around this call.
    const QScopedValueRollback changing(tmb->displayChanging, true);
    adoptEmulatedSize();
    // Under a skin the picture gets only the draw rectangle, while the window below takes the size
    // of the whole skin.
    const QSize surface =
        tmb->skin ? tmb->skin->drawRect().size() : surfaceSizeFor(*tmb, {tmb->emulatedWidth, tmb->emulatedHeight});
    tmb->surfaceWidth = surface.width();
    tmb->surfaceHeight = surface.height();

    showOrHideMenuBar();
    if (tmb->fullScreen())
        tmb->mainWindow->showFullScreenOn(screenOfDriver(tmb->videoDriverGuid));
    else
        tmb->mainWindow->showWindowed(tmb->skin ? tmb->skin->size() : surface);
    tmb->computeDestinationRect();
}

// Needs an open display and the destination rectangle that fitWindowToPicture() computes, so it
// comes after both. The two are separate because the window is fitted before the display exists.
void fitDisplayToWindow() {
    tmb->choosePixelFilter();
    tmb->activeDisplay->onWindowResized(tmb->destinationRect.width(), tmb->destinationRect.height());
    tmb->repaint();
}

void adoptFixedModeSize() {
    if (const auto size = fixedModeSize(tmb->videoMode)) {
        tmb->fullScreenWidth = size->width();
        tmb->fullScreenHeight = size->height();
        // Full1024x768 and the modes numbered after it use 32 bits, the fixed modes before it 16.
        tmb->fullScreenDepth = tmb->videoMode >= VideoMode::Full1024x768 ? 32 : 16;
    }
}

void storeVideoMode() {
    const ConfigBatch batch;
    configWriteInt(static_cast<int>(tmb->videoMode), "video");
    // The same fields also take the size of a fixed mode, which must not overwrite the stored
    // custom one.
    if (tmb->videoMode == VideoMode::FullCustom) {
        configWriteInt(tmb->fullScreenWidth, "fsWidth");
        configWriteInt(tmb->fullScreenHeight, "fsHeight");
        configWriteInt(tmb->fullScreenDepth, "fsColorDepth");
    }
}

std::optional<SkinDesign> loadChosenSkin() {
    auto result = readSkinDesign(findIgnoringCase(tmb->settingsFolder / pathFromSetting(tmb->skinName)));
    if (auto* design = std::get_if<SkinDesign>(&result))
        return std::move(*design);
    hostShowError(std::get<std::string>(result));
    return std::nullopt;
}

}  // namespace

bool TMB::startDisplay(bool force) {
    autoFrameSkip = {};
    if (recreateDisplay(force))
        return true;

    // The second attempt is forced because the display that failed to open is still in
    // activeDisplay. If it was a DirectDraw one, recreateDisplay() would otherwise take it for a
    // running display and report success.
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
        // The skin goes first, so the window is fitted below as a bare one; refreshSkin() puts the
        // skin back at the end.
        skin.reset();
        activeDisplay->closeDisplay();
        activeDisplay.reset();
        // Reached only when a display is replaced, which includes the fallback after a failed
        // start, so the method fallen back to is stored too.
        configWriteInt(static_cast<int>(renderMethod), "renderMethod");
    }

    fitWindowToPicture();
    activeDisplay = createDisplay(renderMethod);
    if (!activeDisplay->openDisplay(&mainWindow->pictureArea()))
        return false;
    mainWindow->setDisplayWidget(activeDisplay->widget());
    fitDisplayToWindow();
    // Has to wait until here, since the open display decides whether skins are possible.
    refreshSkin();
    return true;
}

bool TMB::skinsPossible() const {
    return !fullScreen() && activeDisplay && activeDisplay->supportsSkins();
}

void TMB::refreshSkin() {
    // A skin that cannot be loaded counts as none, so the one now worn is taken off as well.
    auto design = skinEnabled && !skinName.empty() && skinsPossible() ? loadChosenSkin() : std::nullopt;
    if (!design && !skin)
        return;

    const QScopedValueRollback changing(displayChanging, true);
    // The old skin lets go of the window before the new one is built on it.
    skin.reset();
    if (design)
        skin = std::make_unique<CSkin>(std::move(*design), *mainWindow);
    fitWindowToPicture();
    fitDisplayToWindow();
}

void TMB::applyVideoMode(VideoMode mode) {
    // Between windowed modes, a new size is all it takes.
    const bool restart =
        std::exchange(customModeChanged, false) || (mode != videoMode && (fullScreen() || isFullScreen(mode)));
    // Must happen before videoMode changes: fullScreen() still speaks of the mode being left,
    // which toggleMenu() later returns to.
    if (restart)
        (fullScreen() ? lastFullScreenMode : lastWindowedMode) = videoMode;
    videoMode = mode;
    storeVideoMode();

    if (restart) {
        adoptFixedModeSize();
        mainWindow->resetTitle();
        // By now startDisplay() has tried its fallback as well, so there is nothing left to show a
        // picture with.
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
    // From a window this enters the last full-screen mode. In full screen, DirectDraw shows or
    // hides the menu, while the other methods have none to show and go back to the window.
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
    // Each item on the bar must have a popup, as it is used without a check. clear() removes the
    // items but does not delete their popups.
    for (const QAction* item : bar.actions())
        item->menu()->deleteLater();  // one of its items may have brought us here
    bar.clear();
    hooks.fillMainMenu(bar);
    // The items are new, so their shortcut texts have to be set again.
    shortcutManager.RefreshMenuTexts(bar);
}
