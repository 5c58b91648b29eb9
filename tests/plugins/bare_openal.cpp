// An OpenAL that offers the functions the sound back end calls, and nothing else. None of them does anything.
#include <AL/al.h>
#include <AL/alc.h>

extern "C" {

// C linkage keeps the names plain, so that dlsym can find them.
ALenum alGetError() {
    return AL_NO_ERROR;
}
void alGenSources(ALsizei, ALuint*) {}
void alDeleteSources(ALsizei, const ALuint*) {}
void alSourcei(ALuint, ALenum, ALint) {}
// The caller's variable is left as it was, so its value afterwards is whatever the caller put
// there.
void alGetSourcei(ALuint, ALenum, ALint*) {}
void alSourcePlay(ALuint) {}
void alSourcePause(ALuint) {}
void alSourceStop(ALuint) {}
void alGenBuffers(ALsizei, ALuint*) {}
void alDeleteBuffers(ALsizei, const ALuint*) {}
void alBufferData(ALuint, ALenum, const ALvoid*, ALsizei, ALsizei) {}
void alSourceQueueBuffers(ALuint, ALsizei, const ALuint*) {}
void alSourceUnqueueBuffers(ALuint, ALsizei, ALuint*) {}
const ALCchar* alcGetString(ALCdevice*, ALCenum) {
    return nullptr;
}
// A null device is how OpenAL reports that opening failed: this library can be loaded and its
// functions looked up, but no sound can be played through it.
ALCdevice* alcOpenDevice(const ALCchar*) {
    return nullptr;
}
ALCboolean alcCloseDevice(ALCdevice*) {
    return ALC_FALSE;
}
ALCcontext* alcCreateContext(ALCdevice*, const ALCint*) {
    return nullptr;
}
ALCboolean alcMakeContextCurrent(ALCcontext*) {
    return ALC_FALSE;
}
void alcDestroyContext(ALCcontext*) {}
ALCboolean alcIsExtensionPresent(ALCdevice*, const ALCchar*) {
    return ALC_FALSE;
}

}  // extern "C"
