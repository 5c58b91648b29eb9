// Writes sound blocks into a WAV file.
#pragma once

#include "common/wave_file.h"
#include "platform/growing_file.h"

class WaveRecorder {
public:
    explicit WaveRecorder(u32 largestData = kLargestWaveData) : largestData_(largestData) {}

    [[nodiscard]] bool open(const Path& path, int sampleRate);
    [[nodiscard]] bool append(ByteView samples);  // refuses a block that the header could not count
    [[nodiscard]] bool close();                   // fills in the sizes

private:
    u32 largestData_;
    GrowingFile file_;
    int sampleRate_ = 0;
    u32 dataBytes_ = 0;
};
