/*
 * Opens the system's OpenAL and fills a table with the addresses of its functions. deviceNames
 * makes its calls through that same table, so it may be used only after loadOpenALLibrary has
 * returned true. After a failed load the table is empty or filled only up to the first missing
 * function.
 */
#include "platform/openal_library.h"

#include <QtDebug>
#include <cstring>
#include <dlfcn.h>

bool loadOpenALLibrary(OpenALLibrary& table) {
    table = {};
    // The handle is not closed, because the addresses in the table hold only while the library
    // stays loaded.
    void* const library = dlopen("libopenal.so.1", RTLD_NOW);
    if (!library)
        return false;

    // The field gives the type to cast to. The chain of && below stops at the first name not
    // found, so a failed load warns once.
    const auto find = [library]<class Function>(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(library, name));
        if (!function)
            qWarning("Failed to retrieve '%s' function address", name);
        return function != nullptr;
    };
    // clang-format off
    return find(table.alGetError, "alGetError") &&
           find(table.alGenSources, "alGenSources") &&
           find(table.alDeleteSources, "alDeleteSources") &&
           find(table.alSourcei, "alSourcei") &&
           find(table.alGetSourcei, "alGetSourcei") &&
           find(table.alSourcePlay, "alSourcePlay") &&
           find(table.alSourcePause, "alSourcePause") &&
           find(table.alSourceStop, "alSourceStop") &&
           find(table.alGenBuffers, "alGenBuffers") &&
           find(table.alDeleteBuffers, "alDeleteBuffers") &&
           find(table.alBufferData, "alBufferData") &&
           find(table.alSourceQueueBuffers, "alSourceQueueBuffers") &&
           find(table.alSourceUnqueueBuffers, "alSourceUnqueueBuffers") &&
           find(table.alcGetString, "alcGetString") &&
           find(table.alcOpenDevice, "alcOpenDevice") &&
           find(table.alcCloseDevice, "alcCloseDevice") &&
           find(table.alcCreateContext, "alcCreateContext") &&
           find(table.alcMakeContextCurrent, "alcMakeContextCurrent") &&
           find(table.alcDestroyContext, "alcDestroyContext") &&
           find(table.alcIsExtensionPresent, "alcIsExtensionPresent");
    // clang-format on
}

std::vector<std::string> OpenALLibrary::deviceNames() const {
    // The plain list names the library's drivers; the full one, where there is one, names the outputs themselves.
    const bool hasFullList = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT");
    const char* name = alcGetString(nullptr, hasFullList ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    std::vector<std::string> names;
    // The names lie end to end, each closed by a zero byte, and an empty name ends the list:
    // "A\0B\0\0" gives A and B. A null list gives none.
    for (; name && *name; name += std::strlen(name) + 1)
        names.emplace_back(name);
    return names;
}
