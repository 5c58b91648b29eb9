// A plug-in that goes as far as it may. Its name fills the field without a terminator, it asks for an unknown scale,
// and it writes every line that it is told of. Its picture begins with a copy of the record that it was given.
#include "plugin_interface.h"

#include <cstring>

const PluginInfoRecord* RenderPluginGetInfo() {
    static PluginInfoRecord info{{}, 0x41474141, {}};
    std::memset(info.name, 'P', sizeof info.name);
    return &info;
}

void RenderPluginOutput(PluginOutputRecord* record) {
    std::memset(record->destination, 0xFF, record->destinationHeight * record->destinationPitch);
    std::memcpy(record->destination, record, record->size);
}
