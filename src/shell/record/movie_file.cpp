/*
 * Writes a movie as 32-bit words and plays it back, reading one record ahead. The recorder adds a
 * pair of frame and buttons when the buttons change; the player holds the next pair until its
 * frame comes. A reader that has failed, by running out of records or by meeting a frame that goes
 * back, is what ends playback.
 */
#include "shell/record/movie_file.h"

#include "common/byte_writer.h"

bool MovieRecorder::create(const Path& path) {
    path_ = path;
    return file_.create(path) && appendWords({kMovieVersion});
}

bool MovieRecorder::record(u32 frame, JoypadBits buttons) {
    // The exchange comes first, so a frame is used up even by a request without a change: new
    // buttons later in frame 7 wait for frame 8. `lastFrame_` starts empty so that frame 0 counts
    // as new.
    if (std::exchange(lastFrame_, frame) == frame || buttons == lastButtons_)
        return true;
    lastButtons_ = buttons;
    return appendWords({frame, buttons});
}

bool MovieRecorder::finish(u32 frame) {
    // Repeats the last buttons, so the record changes nothing but tells the player how long to go
    // on.
    const bool marked = appendWords({frame, lastButtons_});
    return file_.close() && marked;
}

bool MovieRecorder::appendWords(std::initializer_list<u32> words) {
    ByteWriter bytes;
    for (const u32 word : words)
        bytes.write<u32>(word);
    return file_.append(bytes.data());
}

MoviePlayer::MoviePlayer(Bytes file) : file_(std::move(file)) {
    // The version must be read before this. The member initialisers do so, in the order of
    // declaration: file, reader, version.
    readNextMovieRecord();
}

JoypadBits MoviePlayer::buttonsAt(u32 frame) {
    // Several records may fall due at once if frames were passed over; the latest one wins.
    while (!ended() && nextFrame_ <= frame) {
        lastButtons_ = nextButtons_;
        readNextMovieRecord();
    }
    return lastButtons_;
}

// A movie is not to hurry the emulator or fill a folder with screenshots, whatever its file says.
void MoviePlayer::readNextMovieRecord() {
    const u32 previousFrame = std::exchange(nextFrame_, reader_.read<u32>());
    nextButtons_ = reader_.read<u32>() & (joypad::ConsoleButtons | joypad::GameShark);
    if (nextFrame_ < previousFrame)
        reader_.fail();
}
