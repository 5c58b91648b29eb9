// The Video menu: the display and its options, the window's size and the full-screen modes, and the layer switches.
#include "commands/menus.h"
#include "dialogs/options/display_mode_dialogs.h"
#include "dialogs/options/number_dialogs.h"
#include "gba/video/video.h"
#include "shell/display/drivers.h"
#include "shell/main_wnd.h"

namespace {

using enum Command;

// In the order of `VideoMode`.
constexpr std::array kWindowSizes{OptionsVideoX1, OptionsVideoX2, OptionsVideoX3, OptionsVideoX4};
// Position matters twice: addModeRows numbers these modes after the four window sizes, and uses
// the index for fullScreenModeAvailable as well.
constexpr std::array kFixedModes{OptionsVideo320x240, OptionsVideo640x480, OptionsVideo800x600, OptionsVideo1024x768,
                                 OptionsVideo1280x1024};

// The action looks up activeDisplay when it runs and not when the row is made, so it reaches the
// display in use at that time.
CommandRow::Action tellDisplay(DisplayOption option) {
    return [option] { tmb->activeDisplay->applyOption(option); };
}

// Asks only if full screen is still on when the queued call runs. Unless the user confirms, the
// double-size window comes back, which gives a way out of a mode that cannot be seen properly.
void confirmMode() {
    if (tmb->fullScreen() && !ModeConfirm(tmb->mainWindow.get()).exec())
        tmb->applyVideoMode(VideoMode::Window2x);
}

// The question waits for its turn among the events, behind those that show the new mode.
void selectMode(VideoMode mode) {
    tmb->applyVideoMode(mode);
    if (tmb->renderMethod == RenderMethod::DirectDraw)
        QMetaObject::invokeMethod(tmb->mainWindow.get(), confirmMode, Qt::QueuedConnection);
}

void selectCustomMode() {
    constexpr int kFrequency = 60;
    QScreen* screen = nullptr;
    // This call fills in `screen`, so the driver can be looked up only after it.
    const int code = tmb->activeDisplay->chooseFullScreenMode(screen);
    const auto driver = driverOfScreen(screen);
    const DisplayMode present{tmb->fullScreenWidth, tmb->fullScreenHeight, tmb->fullScreenDepth};
    // Choosing again what is already in use does nothing. The mode has to be FullCustom too,
    // because the same size and driver picked from a window must still switch to full screen.
    const bool same =
        tmb->videoMode == VideoMode::FullCustom && code == present.code() && driver == tmb->videoDriverGuid;
    if (code == kNoDisplayMode || same)
        return;

    const DisplayMode mode = DisplayMode::fromCode(code);
    // The size, depth, frequency and driver are all stored before the switch, because selectMode
    // is handed only the VideoMode and none of these values.
    tmb->customModeChanged = true;
    tmb->fullScreenWidth = mode.width;
    tmb->fullScreenHeight = mode.height;
    tmb->fullScreenDepth = mode.depth;
    tmb->fullScreenFrequency = kFrequency;
    tmb->videoDriverGuid = driver;
    tmb->writeVideoDriver();
    selectMode(VideoMode::FullCustom);
}

CommandRow modeRow(Command command, VideoMode mode) {
    return {command, [mode] { selectMode(mode); }, {}, [mode] { return tmb->videoMode == mode; }};
}

void applyStretch() {
    tmb->applyVideoMode(tmb->videoMode);
    tmb->activeDisplay->applyOption(DisplayOption::FullScreenStretch);
}

void askForMaxScale() {
    if (MaxScale(tmb->mainWindow.get()).exec() && tmb->fullScreen())
        tmb->applyVideoMode(tmb->videoMode);  // works out the picture's place again
    tmb->activeDisplay->applyOption(DisplayOption::MaxScale);
}

// One counter runs through both loops, so the window sizes take modes 0 to 3 and the fixed sizes 4
// to 8. OptionsVideo800x600 has i = 2: it becomes mode 6 and is enabled by
// fullScreenModeAvailable[2]. A new size has to go into the same place in the array, in VideoMode
// and in the availability list.
void addModeRows(CommandRows& rows) {
    int mode = 0;
    for (const Command command : kWindowSizes)
        rows.push_back(modeRow(command, VideoMode{mode++}));
    for (size_t i = 0; i < kFixedModes.size(); ++i)
        rows.push_back(
            modeRow(kFixedModes[i], VideoMode{mode++}).when([i] { return tmb->fullScreenModeAvailable[i]; }));
}

// A new render method starts the display again, a new filter is only told to the running display,
// and a new glType needs no more than a repaint.
void addDisplayChoices(CommandRows& rows) {
    addChoiceRows(rows, {OptionsVideoRenderDDRAW, OptionsVideoRenderD3D, OptionsVideoRenderOGL}, tmb->renderMethod,
                  [] { tmb->startDisplay(); });
    addChoiceRows(rows, {OptionsVideoD3DNearest, OptionsVideoD3DBilinear}, tmb->d3dFilter,
                  tellDisplay(DisplayOption::D3dFilter));
    addChoiceRows(rows, {OptionsVideoGLNearest, OptionsVideoGLBilinear}, tmb->glFilter,
                  tellDisplay(DisplayOption::GlFilter));
    addChoiceRows(rows, {OptionsVideoGLTriangles, OptionsVideoGLQuads, OptionsVideoGLPolygons}, tmb->glType,
                  repaintGame);
}

// The 8-bit machine has a background, sprites and a window, which go by the switches of BG0, OBJ and WIN0.
void addLayerRows(CommandRows& rows) {
    constexpr int kLayerCount = 8;
    constexpr u32 kFirstLayerBit = 0x100;
    // The mask moves with the layer, from 0x100 for layer 0 to 0x8000 for layer 7, so the eight
    // layer commands have to follow one another in the order of these bits.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const Command command = OptionsVideoLayersBg0 + layer;
        CommandRow row = bitRow(command, layerToggleMask, kFirstLayerBit << layer).then(gbaApplyLayerSwitches);
        if (command != OptionsVideoLayersBg0 && command != OptionsVideoLayersOBJ && command != OptionsVideoLayersWIN0)
            row.enabled = gbaIsLoadedSystem;
        rows.push_back(std::move(row));
    }
}

}  // namespace

CommandRows videoMenuRows() {
    CommandRows rows{
        toggleRow(OptionsVideoDDrawEmulationOnly, tmb->ddrawEmulationOnly),
        toggleRow(OptionsVideoDDrawVideoMemory, tmb->ddrawUseVideoMemory),
        toggleRow(OptionsVideoGLSLShaders, tmb->glslShaders).then(repaintGame),
        toggleRow(OptionsVideoVsync, tmb->vsyncOn).then(tellDisplay(DisplayOption::Vsync)),
        toggleRow(OptionsVideoTripleBuffering, tmb->tripleBufferingOn)
            .then(tellDisplay(DisplayOption::TripleBuffering)),
        {OptionsVideoFullscreen, selectCustomMode, {}, [] { return tmb->videoMode == VideoMode::FullCustom; }},
        {OptionsVideoFullscreenMaxScale, askForMaxScale},
        toggleRow(OptionsVideoFullscreenStretch, tmb->stretchOn).then(applyStretch),
        toggleRow(OptionsVideoDisableStatus, tmb->statusDisabled),
        toggleRow(OptionsVideoDisableEffects, gbaEffectsDisabled).then(gbaSelectLineRenderer),
    };
    addDisplayChoices(rows);
    addModeRows(rows);
    addLayerRows(rows);
    return rows;
}
