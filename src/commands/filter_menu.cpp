// The Pixel Filter menu: the magnifiers, the render plug-in and the blenders.
#include "commands/menus.h"
#include "dialogs/options/select_plugin.h"
#include "filters/pixel_format.h"
#include "shell/display/filter_chooser.h"
#include "shell/main_wnd.h"

namespace {

using enum Command;

// In the order of `pixel_filter::Number`.
constexpr std::initializer_list<Command> kFilters{
    OptionsFilterNormal,    OptionsFilterSimple2x, OptionsFilterPixelate,   OptionsFilterTVMode,
    OptionsFilterScanlines, OptionsFilterPlugin,   OptionsFilterBilinear,   OptionsFilterBilinearPlus,
    OptionsFilterScale2x,   OptionsFilter2xSaI,    OptionsFilterSuper2xSaI, OptionsFilterSuperEagle,
    OptionsFilterLq2x,      OptionsFilterHq2x,     OptionsFilterSimple3x,   OptionsFilterHq3x,
    OptionsFilterSimple4x,  OptionsFilterHq4x,
};
// A command's position is its filter number, so Normal is 0 and Plugin is 5. This catches a
// missing or extra entry, but not two that are swapped.
static_assert(kFilters.size() == pixel_filter::Count);

// At any other depth, such as 24 bits, all the filter items are disabled.
bool depthHasFilters() {
    return hostColorDepth == 16 || hostColorDepth == 32;
}

void applyFilter() {
    tmb->choosePixelFilter();
    repaintGame();
}

void selectPlugin() {
    const bool chosen = SelectPlugin(tmb->mainWindow.get(), renderPluginFolder()).exec();
    // A new plug-in is applied at once only if the plug-in filter is in use; otherwise the picture
    // does not change.
    if (chosen && tmb->pixelFilterNumber == pixel_filter::Plugin)
        applyFilter();
}

}  // namespace

CommandRows filterMenuRows() {
    CommandRows rows{
        {OptionsFilterSelectPlugin, selectPlugin},
        toggleRow(OptionsFilterDisableMMX, tmb->mmxDisabled).then([] { filterUseMmx = !tmb->mmxDisabled; }),
    };
    // The number is stored before applyFilter runs, which sets up that filter and repaints, so a
    // paused game shows it too.
    addChoiceRows(rows, kFilters, tmb->pixelFilterNumber, applyFilter, depthHasFilters);
    // None is 0, motion blur 1 and smart 2. These items have no depth condition, and choosing one
    // does not repaint.
    addChoiceRows(rows, {OptionsFilterIFBNone, OptionsFilterIFBMotionBlur, OptionsFilterIFBSmart}, tmb->blendMode,
                  [] { tmb->chooseFrameBlender(); });
    return rows;
}
