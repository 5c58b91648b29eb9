/*
 * Finds, loads and runs one render plug-in at a time and brings its 565 picture to the display's
 * surface. Loading releases the previous plug-in, looks the name up in the folder, opens the
 * library and takes the scale from its flags. For a frame, a record points the plug-in at
 * renderPluginBuffer, from which the picture's lines are then copied or widened. Listing opens
 * each candidate only briefly and leaves the loaded one alone.
 */
#include "filters/plugin.h"

#include "common/text.h"
#include "filters/mixing.h"
#include "filters/plugin_interface.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <optional>

// Plug-ins are compiled separately against these layouts, so the sizes must not shift. The 64
// bytes assume 8-byte pointers and the padding that aligns them.
static_assert(sizeof(PluginInfoRecord) == 72 && sizeof(PluginOutputRecord) == 64);

namespace {

struct CloseLibrary {
    void operator()(void* library) const { dlclose(library); }
};
using Library = std::unique_ptr<void, CloseLibrary>;

// `output` points into the library's code, so it is valid only as long as `library` is held;
// `info` is a copy.
struct RenderPlugin {
    Library library;
    decltype(&RenderPluginOutput) output;
    PluginInfoRecord info;
};

std::optional<RenderPlugin> renderPlugin;

// A plug-in is told of more lines than the display's surface has, so it always draws here.
std::vector<u16> renderPluginBuffer;

template <class Function> Function* findExport(const Library& library, const char* name) {
    return reinterpret_cast<Function*>(dlsym(library.get(), name));
}

std::vector<std::string> fileNamesIn(const Path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator file(folder, error), end; !error && file != end; file.increment(error)) {
        std::error_code unreadable;
        if (file->is_regular_file(unreadable))
            names.push_back(file->path().filename());
    }
    // Directory order is unspecified; sorting also settles which file wins when several match but
    // for case.
    std::ranges::sort(names);
    return names;
}

// Loading a library runs its code, so a name from the settings counts only if the folder itself lists it.
std::optional<Path> findPluginFile(const Path& folder, const std::string& fileName) {
    const std::vector<std::string> names = fileNamesIn(folder);
    auto found = std::ranges::find(names, fileName);
    if (found == names.end())
        found = std::ranges::find_if(names, [&](const auto& name) { return equalsIgnoringCase(name, fileName); });
    if (found == names.end())
        return std::nullopt;
    return folder / *found;
}

std::optional<RenderPlugin> openPlugin(const Path& file) {
    // RTLD_NOW makes a library with unresolved functions fail here, not in the middle of a frame.
    // RTLD_LOCAL keeps its exports from resolving symbols of libraries loaded later.
    Library library(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!library)
        return std::nullopt;
    const auto getInfo = findExport<decltype(RenderPluginGetInfo)>(library, "RenderPluginGetInfo");
    const auto output = findExport<decltype(RenderPluginOutput)>(library, "RenderPluginOutput");
    const PluginInfoRecord* info = getInfo && output ? getInfo() : nullptr;
    if (!info)
        return std::nullopt;
    RenderPlugin plugin{std::move(library), output, *info};
    // The plug-in may have filled all 60 bytes, and enumerateRenderPlugins reads the name as a C
    // string.
    plugin.info.name[sizeof plugin.info.name - 1] = '\0';
    return plugin;
}

int scaleOf(const PluginInfoRecord& info) {
    // Flags of 0x30000 give 3; 0x10000 gives 1, which becomes 2.
    const int scale = info.flags >> kPluginScaleShift & kPluginScaleMask;
    return scale == 3 || scale == 4 ? scale : 2;
}

void copyToSurface(const u16* from, u8* to, int count, OutputFormat surface) {
    if (surface.depth == 32)
        std::transform(from, from + count, reinterpret_cast<u32*>(to), [=](u16 p) { return widen565(p, surface); });
    else
        std::memcpy(to, from, count * sizeof *from);
}

}  // namespace

bool filterLoadPlugin(const Path& folder, const std::string& fileName) {
    filterReleasePlugin();
    if (const auto file = findPluginFile(folder, fileName))
        renderPlugin = openPlugin(*file);
    if (renderPlugin)
        filterPluginScale = scaleOf(renderPlugin->info);
    return renderPlugin.has_value();
}

void filterReleasePlugin() {
    renderPlugin.reset();
    renderPluginBuffer = std::vector<u16>();
}

void filterPlugin(const u8* source, int sourcePitch, u8*, u8* destination, int destinationPitch, int width,
                  int height) {
    if (!renderPlugin)
        return;
    const int scale = filterPluginScale;
    const int lineLength = destinationPitch / 2;
    // Counted in 16-bit pixels, hence the pitch halved above. For 240 lines at 3x this makes room
    // for 3 * 243 = 729 lines, while the plug-in is told of 3 * 241 = 723.
    renderPluginBuffer.resize(scale * (height + scale) * lineLength);

    PluginOutputRecord record{};
    record.size = sizeof record;
    record.flags = renderPlugin->info.flags;
    record.source = source;
    record.sourcePitch = sourcePitch;
    record.sourceWidth = width;
    record.sourceHeight = height + scale / 2;
    record.destination = renderPluginBuffer.data();
    record.destinationPitch = destinationPitch;
    record.destinationWidth = record.outputWidth = scale * record.sourceWidth;
    record.destinationHeight = record.outputHeight = scale * record.sourceHeight;
    renderPlugin->output(&record);

    // Stops at the picture's own height, so the extra lines the plug-in was told of never reach
    // the surface.
    for (int y = 0; y < scale * height; ++y)
        copyToSurface(&renderPluginBuffer[y * lineLength], destination + y * destinationPitch, scale * width,
                      surfaceFormat());
}

std::vector<RenderPluginEntry> enumerateRenderPlugins(const Path& folder) {
    std::vector<RenderPluginEntry> entries;
    for (const std::string& name : fileNamesIn(folder)) {
        if (!endsWithIgnoringCase(name, ".rpi"))
            continue;
        if (const auto plugin = openPlugin(folder / name))
            entries.push_back({name, plugin->info.name});
    }
    return entries;
}
