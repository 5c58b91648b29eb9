// A library that describes itself but cannot draw.
#include "plugin_interface.h"

const PluginInfoRecord* RenderPluginGetInfo() {
    static const PluginInfoRecord kInfo{"Half a plug-in", 0, {}};
    return &kInfo;
}
