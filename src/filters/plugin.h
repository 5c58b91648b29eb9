// Render plug-ins: magnifiers from outside the program, shared objects named *.rpi in its "plugins" folder.
#pragma once

#include "common/path.h"
#include "filters/filters.h"

#include <string>

inline int filterPluginScale = 2;  // of the loaded plug-in: 2, 3 or 4

// Frees the current plug-in and loads the one with this bare file name from `folder`. False for a name that leads out
// of the folder and for a file that is missing or is no plug-in.
bool filterLoadPlugin(const Path& folder, const std::string& fileName);
void filterReleasePlugin();

// Hands a 565 frame to the loaded plug-in. The output is 565, or 32-bit while filterForce565 is set.
FrameFilter filterPlugin;

struct RenderPluginEntry {
    std::string fileName;
    std::string description;  // the name that the plug-in gives itself

    bool operator==(const RenderPluginEntry&) const = default;
};

// The working plug-ins in `folder`, by file name.
std::vector<RenderPluginEntry> enumerateRenderPlugins(const Path& folder);
