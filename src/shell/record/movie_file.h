// A movie is what the player did with the pad, from a save state on. Its file is a version and then a record for each
// change of the buttons: the frame, and the buttons from then on. A last record marks the end.
#pragma once

#include "common/byte_reader.h"
#include "common/joypad.h"
#include "platform/growing_file.h"

#include <optional>

constexpr u32 kMovieVersion = 1;

class MovieRecorder {
public:
    [[nodiscard]] bool create(const Path& path);

    // Only the first request of a frame counts. Playback cannot tell several apart, so the game must not either.
    [[nodiscard]] bool record(u32 frame, JoypadBits buttons);
    [[nodiscard]] bool finish(u32 frame);

    JoypadBits buttons() const { return lastButtons_; }
    const Path& path() const { return path_; }

private:
    bool appendWords(std::initializer_list<u32> words);

    Path path_;
    GrowingFile file_;
    std::optional<u32> lastFrame_;
    JoypadBits lastButtons_ = 0;
};

class MoviePlayer {
public:
    explicit MoviePlayer(Bytes file);
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    u32 version() const { return version_; }

    JoypadBits buttonsAt(u32 frame);  // frames never go back
    bool ended() const { return !reader_.ok(); }

private:
    void readNextMovieRecord();

    Bytes file_;
    ByteReader reader_{file_};
    u32 version_ = reader_.read<u32>();
    JoypadBits lastButtons_ = 0;
    u32 nextFrame_ = 0;
    JoypadBits nextButtons_ = 0;
};
