/*
 * Feeds the WAV and AVI recordings and ends them on request or on failure. The AVI file is set up
 * at the start, and its writer reaches `tmb` only once that has worked; the WAV recorder is made
 * by the next sound block, so `wavRecordingOn` can be set while there is no recorder. Frame ends,
 * pictures and sound blocks then go to whichever recording is on. On failure a recording is taken
 * out of `tmb` before the error is reported, so nothing more is fed to it meanwhile.
 */
#include "shell/record/recordings.h"

#include "common/screenshot.h"
#include "common/sound_settings.h"
#include "shell/record/avi_write.h"
#include "shell/record/wave_recorder.h"
#include "shell/tmb.h"
#include "sound/sound_output.h"

namespace {

// A view of the shared sound buffer, not a copy, so it must be used before the buffer changes.
ByteView soundBlock() {
    return {reinterpret_cast<const u8*>(soundSamples.data()), static_cast<size_t>(soundOutputBytes)};
}

// These two give false when the file could not be finished.
bool endWav() {
    tmb->wavRecordingOn = false;
    // Leaves the pointer in `tmb` empty, so a second call finds nothing to close and gives true.
    // failWav relies on this when stopWavRecording has already ended the recording.
    const auto recorder = std::move(tmb->waveRecorder);
    return !recorder || recorder->close();
}

bool endAvi() {
    tmb->aviRecordingOn = false;
    const auto writer = std::move(tmb->aviWriter);
    return !writer || writer->finish();
}

void failWav() {
    endWav();
    hostErrorBox(Message::ErrorCreatingFile, tmb->soundRecordFileName);
}

void failAvi(Message message) {
    endAvi();
    hostErrorBox(message);
}

// The first block only opens the file, since only now is the sample rate certain.
bool addBlockToWav() {
    if (tmb->waveRecorder)
        return tmb->waveRecorder->append(soundBlock());
    // Stored before it is opened, so that failWav finds it and takes it out if opening fails.
    tmb->waveRecorder = std::make_unique<WaveRecorder>();
    return tmb->waveRecorder->open(tmb->soundRecordFileName, soundSampleRate());
}

bool prepareAviFile(AviFile& file, const Path& path, AviCodec codec) {
    if (!file.create(path))
        return refuse(Message::CannotCreateAvi);
    if (!file.setUpVideo(tmb->emulatedWidth, tmb->emulatedHeight, codec))
        return refuse(Message::CannotCreateAviVideo);
    // With sound off the file gets no sound stream, and AVIWrite then drops the blocks without
    // calling that a failure.
    if (!soundOffOption && tmb->activeSound && !file.setUpSound(soundMixedSampleRate()))
        return refuse(Message::CannotCreateAviAudio);
    return true;
}

}  // namespace

void startWavRecording(const Path& path) {
    tmb->soundRecordFileName = path;
    tmb->wavRecordingOn = true;
}

void stopWavRecording() {
    if (!endWav())
        failWav();
}

void startAviRecording(const Path& path, AviCodec codec) {
    auto writer = std::make_unique<AVIWrite>();
    if (!prepareAviFile(writer->file(), path, codec))
        return;
    tmb->aviWriter = std::move(writer);
    tmb->aviRecordingOn = true;
}

void stopAviRecording() {
    if (!endAvi())
        failAvi(Message::CannotWriteAviVideo);
}

void recordFrameEnd() {
    // A machine may lack this function, and then counts as holding no sound back.
    const auto soundPairsHeld = tmb->coreDriver.soundPairsHeld;
    if (tmb->aviWriter && !tmb->aviWriter->countFrame(soundPairsHeld ? soundPairsHeld() : 0))
        failAvi(Message::CannotWriteAviVideo);
}

void recordPicture() {
    // The frame is captured only while there is a writer. If the emulated size has changed since
    // the start, addPicture refuses the picture and the recording ends.
    if (tmb->aviWriter && !tmb->aviWriter->addPicture(captureFrame(tmb->emulatedWidth, tmb->emulatedHeight)))
        failAvi(Message::CannotWriteAviVideo);
}

void recordSoundBlock() {
    // Tests the flag and not the recorder, which the first block has yet to make. The two
    // recordings can run together, and one failing leaves the other going.
    if (tmb->wavRecordingOn && !addBlockToWav())
        failWav();
    if (tmb->aviWriter && !tmb->aviWriter->addSound(soundBlock()))
        failAvi(Message::CannotWriteAviAudio);
}
