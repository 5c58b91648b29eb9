#include "shell/record/avi_write.h"

#include "common/sound_settings.h"

#include <algorithm>
#include <utility>

bool AVIWrite::countFrame(int soundPairsHeld) {
    if (!std::exchange(started_, true)) {
        soundBytesBefore_ = std::max(soundPairsHeld, 0) * size_t{kBytesPerStereoSample};
        return true;
    }
    const bool written = writeFramesOwed();
    ++framesOwed_;
    return written;
}

bool AVIWrite::addPicture(const RgbPicture& picture) {
    const AviHeader& stream = file_.header();
    if (picture.width != stream.width || picture.height != stream.height)
        return false;
    lastPicture_ = stream.codec == AviCodec::Png ? encodePng(picture) : bitmapRows(picture);
    return !lastPicture_.empty() && writeFramesOwed();
}

// What the machine made before the recording's first frame began stays out of it, so that both streams start together.
bool AVIWrite::addSound(ByteView samples) {
    if (file_.header().sampleRate == 0 || !started_)
        return true;
    const size_t before = std::min(soundBytesBefore_, samples.size());
    soundBytesBefore_ -= before;
    samples = samples.subspan(before);
    return samples.empty() || file_.appendSound(samples);
}

bool AVIWrite::finish() {
    const bool written = writeFramesOwed();
    return file_.finish() && written;
}

// Frames that end before the first picture wait for it.
bool AVIWrite::writeFramesOwed() {
    for (; framesOwed_ > 0 && !lastPicture_.empty(); --framesOwed_)
        if (!file_.appendFrame(lastPicture_))
            return false;
    return true;
}
