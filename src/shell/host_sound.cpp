// A machine's way to the sound back end.
#include "common/host.h"
#include "shell/audio/sound_output.h"
#include "shell/record/recordings.h"
#include "shell/tmb.h"

bool hostOpenSoundOutput() {
    hostCloseSoundOutput();
    auto sound = createSound(tmb->audioApi);
    if (sound->openOutput())
        tmb->activeSound = std::move(sound);
    return tmb->activeSound != nullptr;
}

// The next output may have another rate, so no recording outlives this one.
void hostCloseSoundOutput() {
    stopAviRecording();
    stopWavRecording();
    tmb->activeSound.reset();
}

void hostWriteSoundFrame() {
    recordSoundBlock();
    if (tmb->activeSound)
        tmb->activeSound->submitSamples();
}

void hostPlaySoundOutput() {
    if (tmb->activeSound)
        tmb->activeSound->playOutput();
}

void hostSuspendSoundOutput() {
    if (tmb->activeSound)
        tmb->activeSound->suspendOutput();
}

void hostStopSoundOutput() {
    if (tmb->activeSound)
        tmb->activeSound->stopOutput();
}
