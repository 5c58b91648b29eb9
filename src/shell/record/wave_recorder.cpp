/*
 * Writes the header first with a data size of 0, counts the bytes as blocks arrive, and overwrites
 * the header on closing.
 */
#include "shell/record/wave_recorder.h"

bool WaveRecorder::open(const Path& path, int sampleRate) {
    sampleRate_ = sampleRate;
    dataBytes_ = 0;
    return file_.create(path) && file_.append(waveHeader(sampleRate_, dataBytes_));
}

bool WaveRecorder::append(ByteView samples) {
    // `dataBytes_` never exceeds the limit, so the subtraction cannot wrap. With a limit of 100
    // and 90 held, 10 bytes fit and 11 are refused.
    if (samples.size() > largestData_ - dataBytes_ || !file_.append(samples))
        return false;
    dataBytes_ += samples.size();
    return true;
}

bool WaveRecorder::close() {
    // Must come before the file is closed; closing goes ahead even if this fails.
    const bool headed = file_.overwriteStart(waveHeader(sampleRate_, dataBytes_));
    return file_.close() && headed;
}
