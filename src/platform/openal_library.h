// OpenAL, loaded at run time so that the program also starts where it is not installed.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <vector>

struct OpenALLibrary {
    LPALGETERROR alGetError;
    LPALGENSOURCES alGenSources;
    LPALDELETESOURCES alDeleteSources;
    LPALSOURCEI alSourcei;
    LPALGETSOURCEI alGetSourcei;
    LPALSOURCEPLAY alSourcePlay;
    LPALSOURCEPAUSE alSourcePause;
    LPALSOURCESTOP alSourceStop;
    LPALGENBUFFERS alGenBuffers;
    LPALDELETEBUFFERS alDeleteBuffers;
    LPALBUFFERDATA alBufferData;
    LPALSOURCEQUEUEBUFFERS alSourceQueueBuffers;
    LPALSOURCEUNQUEUEBUFFERS alSourceUnqueueBuffers;
    LPALCGETSTRING alcGetString;
    LPALCOPENDEVICE alcOpenDevice;
    LPALCCLOSEDEVICE alcCloseDevice;
    LPALCCREATECONTEXT alcCreateContext;
    LPALCMAKECONTEXTCURRENT alcMakeContextCurrent;
    LPALCDESTROYCONTEXT alcDestroyContext;
    LPALCISEXTENSIONPRESENT alcIsExtensionPresent;

    std::vector<std::string> deviceNames() const;
};

// Fills the table. False when the library or one of its functions is missing. It stays loaded for the rest of the run.
bool loadOpenALLibrary(OpenALLibrary& table);
