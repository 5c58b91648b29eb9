/*
 * Turns the filter and blend settings into the functions, scale and picture size that the program
 * state holds. An opening display adopts its format first, then the filter is chosen, then the
 * blender, because each step can change the colour depth that the next one looks up. Both format
 * changes are wrapped so that the last frame survives them.
 */
#include "shell/display/filter_chooser.h"

#include "common/frame_buffer.h"
#include "filters/pixel_format.h"
#include "filters/plugin.h"
#include "platform/paths.h"
#include "shell/display/display.h"
#include "shell/tmb.h"

namespace {

// A depth other than 16 or 32 gives null, which counts as no function.
template <class Function> struct ByDepth {
    Function for16 = nullptr;
    Function for32 = nullptr;

    Function current() const { return hostColorDepth == 16 ? for16 : hostColorDepth == 32 ? for32 : nullptr; }
};

struct Filter {
    ByDepth<FrameFilterFn> function;
    int scale = 1;
    bool readsOnly565 = false;
};

// Indexed by pixel_filter::Number, so the rows must keep the order of that enum.
constexpr Filter kFilters[pixel_filter::Count] = {
    {},
    {{filterSimple2x16, filterSimple2x32}, 2},
    {{filterPixelate16, filterPixelate32}, 2},
    {{filterTvMode16, filterTvMode32}, 2},
    {{filterScanlines16, filterScanlines32}, 2},
    {{filterPlugin, filterPlugin}, 0, true},  // the plug-in tells its scale
    {{filterBilinear16, filterBilinear32}, 2},
    {{filterBilinearPlus16, filterBilinearPlus32}, 2},
    {{filterScale2x16, filterScale2x32}, 2},
    {{filter2xSaI16, filter2xSaI32}, 2},
    {{filterSuper2xSaI16, filterSuper2xSaI32}, 2},
    {{filterSuperEagle16, filterSuperEagle32}, 2},
    {{filterLq2x16, filterLq2x32}, 2},
    {{filterHq2x16, filterHq2x32}, 2},
    {{filterSimple3x16, filterSimple3x32}, 3},
    {{filterHq3x16, filterHq3x32}, 3, true},
    {{filterSimple4x16, filterSimple4x32}, 4},
    {{filterHq4x16, filterHq4x32}, 4, true},
};

constexpr ByDepth<FrameBlendFn> kBlenders[frame_blend::Count] = {
    {},
    {blendMotionBlur16, blendMotionBlur32},
    {blendSmart16, blendSmart32},
};

// The cast turns a negative number into a huge one, so -1 gets the empty row just like a number
// past the end.
template <class Row, size_t Count> Row rowOrNone(const Row (&table)[Count], int number) {
    return static_cast<size_t>(number) < Count ? table[number] : Row{};
}

// A plug-in that does not load turns the setting off.
Filter wantedFilter(TMB& app) {
    // These two modes go without a filter, but the setting keeps its value for the others.
    const bool noRoom = app.videoMode == VideoMode::Window1x || app.videoMode == VideoMode::Full320x240;
    Filter filter = rowOrNone(kFilters, app.pixelFilterNumber);
    if (noRoom || !filter.function.current())
        return {};
    if (app.pixelFilterNumber == pixel_filter::Plugin) {
        if (!filterLoadPlugin(renderPluginFolder(), app.renderPluginName)) {
            app.pixelFilterNumber = pixel_filter::None;
            return {};
        }
        // Replaces the table's 0, which would otherwise give a picture of no size.
        filter.scale = filterPluginScale;
    }
    return filter;
}

bool install(TMB& app, const Filter& filter) {
    app.pixelFilterFn = filter.function.current();
    app.pixelFilterScale = filter.scale;
    // A 240x160 machine with a scale of 2 needs a 480x320 picture.
    app.filteredWidth = app.emulatedWidth * filter.scale;
    app.filteredHeight = app.emulatedHeight * filter.scale;
    if (app.activeDisplay && !app.activeDisplay->setSourceSize(app.filteredWidth, app.filteredHeight))
        return false;
    // Only after the display has accepted the size, so that a refused filter does not switch the
    // format.
    if (filter.readsOnly565)
        filterBeginForce565();
    return true;
}

// Runs `change`, and when it has changed the output format carries the last frame over: a paused game draws no other.
template <class Change> void keepingFrame(const TMB& app, Change change) {
    // The frame is read into 16-bit colours under the old format, since its pixels could not be
    // read correctly once the format has changed.
    const OutputFormat before = currentOutputFormat();
    const int width = app.emulatedWidth;
    std::vector<u16> colors(width * app.emulatedHeight);
    const auto line = [&](int y) { return std::span(colors).subspan(y * width, width); };
    for (int y = 0; y < app.emulatedHeight; ++y)
        loadFramePixels(frameLine(width, y), line(y));

    change();
    if (currentOutputFormat() == before)
        return;

    clearFrameBuffer();
    for (int y = 0; y < app.emulatedHeight; ++y)
        storeFramePixels(frameLine(width, y), line(y));
}

}  // namespace

Path renderPluginFolder() {
    return pluginsFolder(executableFolder());
}

void TMB::choosePixelFilter() {
    blendWidth = emulatedWidth;
    blendHeight = emulatedHeight;
    keepingFrame(*this, [this] {
        // Ends what the previous filter forced, so that the new one is looked up by the display's
        // own depth.
        filterEndForce565();
        // When the display refuses the size, the empty filter is installed: no function, and a
        // scale of 1.
        if (!install(*this, wantedFilter(*this)))
            install(*this, Filter{});
    });
    // Must follow the filter, which may just have changed the depth.
    chooseFrameBlender();
}

void TMB::chooseFrameBlender() {
    frameBlendFn = rowOrNone(kBlenders, blendMode).current();
}

void adoptDisplayFormat(const OutputFormat& format) {
    keepingFrame(*tmb, [&format] {
        filterForce565 = false;  // the format that it saved was the last display's
        setOutputFormat(format);
        // Any format but 555 is announced as 565, the 32-bit ones included.
        filterInitPixelFormat(format == kFormat555 ? 555 : 565);
    });
    filterUseMmx = !tmb->mmxDisabled;
    tmb->choosePixelFilter();
}
