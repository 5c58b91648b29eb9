#include "shell/record/avi_write.h"

bool AVIWrite::countFrame() {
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

bool AVIWrite::addSound(ByteView samples) {
    return file_.header().sampleRate == 0 || file_.appendSound(samples);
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
