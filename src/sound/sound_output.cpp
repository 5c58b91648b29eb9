/*
 * Moves sound from the mixer to the host in fixed blocks, with a paused flag that lets the next
 * block restart the output.
 */
#include "sound/sound_output.h"

#include "common/host.h"
#include "common/sound_settings.h"
#include "sound/chip_registers.h"

void soundPrepareMixer(Sound_Mixer& mixer) {
    constexpr int kLengthMs = 250;
    mixer.setSampleRate(soundSampleRate(), kLengthMs);
    mixer.setClockRate(chip::kClockRate);
    mixer.clear();
}

int soundMixedSampleRate() {
    return producedSampleRate(soundSampleRate(), chip::kClockRate);
}

void soundFlush(Sound_Mixer& mixer) {
    const int blockSamples = soundOutputBytes / sizeof(s16);
    while (mixer.samplesAvailable() >= blockSamples) {
        // Read even with the output off, or the loop would never end. A remainder shorter than a
        // block stays in the mixer.
        mixer.readSamples(std::span(soundSamples).first(blockSamples));
        if (!soundOutputOn)
            continue;
        if (soundOutputPaused)
            soundOutputResume();
        hostWriteSoundFrame();
    }
}

void soundOutputPause() {
    hostSuspendSoundOutput();
    soundOutputPaused = true;
}

void soundOutputResume() {
    hostPlaySoundOutput();
    soundOutputPaused = false;
}

bool soundChangeRateDivisor(int divisor) {
    if (divisor == soundRateDivisor)
        return false;
    if (!soundOffOption)
        hostCloseSoundOutput();
    // Set between closing and reopening, so that the output opens with the new divisor. It then
    // counts as paused until a flush has a block.
    soundRateDivisor = divisor;
    if (!soundOffOption && hostOpenSoundOutput())
        soundOutputPaused = true;
    return true;
}
