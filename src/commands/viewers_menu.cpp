// Tools: the graphics viewers. Each command opens another modeless window, for the machine that was loaded last.
#include "commands/menus.h"
#include "dialogs/viewers/map_view.h"
#include "dialogs/viewers/oam_view.h"
#include "dialogs/viewers/palette_view.h"
#include "dialogs/viewers/tile_view.h"
#include "shell/main_wnd.h"

namespace {

template <class View> CommandRow viewerRow(Command command) {
    return {command,
            [] {
                auto* const view =
                    new View(tmb->mainWindow.get(), gbaIsLoadedSystem() ? MapView::Machine::Gba : MapView::Machine::Gb);
                view->show();
            },
            windowed};
}

}  // namespace

CommandRows viewersMenuRows() {
    using enum Command;
    return {
        viewerRow<MapView>(ToolsMapViewer),
        viewerRow<OamView>(ToolsOAMViewer),
        viewerRow<PaletteView>(ToolsPaletteViewer),
        viewerRow<TileView>(ToolsTileViewer),
    };
}
