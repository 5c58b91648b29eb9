// Records picture and sound. The file gets one frame for every frame of the machine, drawn or not, so that the two
// streams keep in step: a frame that was skipped shows the picture before it again.
#pragma once

#include "common/picture_file.h"
#include "platform/avi_file.h"

class AVIWrite {
public:
    AviFile& file() { return file_; }  // to be created and set up first

    // The first frame to end after the recording began only starts it: that frame, and the sound up to its end, began
    // before. `soundPairsHeld` are the pairs up to the frame's end that the machine has not handed over yet.
    [[nodiscard]] bool countFrame(int soundPairsHeld);
    [[nodiscard]] bool addPicture(const RgbPicture& picture);  // it must have the stream's size
    [[nodiscard]] bool addSound(ByteView samples);             // dropped when there is no stream for it
    [[nodiscard]] bool finish();

private:
    bool writeFramesOwed();

    AviFile file_;
    Bytes lastPicture_;   // encoded
    int framesOwed_ = 0;  // they have ended, and their picture may yet come
    bool started_ = false;
    size_t soundBytesBefore_ = 0;  // still to come from the machine, and made before the first frame began
};
