// Measuring sound.
#pragma once

#include "common/types.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

using Signal = std::vector<double>;

enum Side { kLeft, kRight };

// Samples in an emulated second at the full rate: the buffers' step is rounded to 172/65536 of a sample for each tick.
constexpr double kSamplesPerEmulatedSecond = 172 * 256;

// One side of interleaved stereo, from pair `first` on.
inline Signal sideOf(std::span<const s16> stereo, Side side, size_t first = 0) {
    Signal signal;
    for (size_t i = 2 * first + side; i < stereo.size(); i += 2)
        signal.push_back(stereo[i]);
    return signal;
}

inline double peakOf(std::span<const double> signal) {
    double peak = 0;
    for (const double sample : signal)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

// The amplitude of the sine of that frequency in the signal, under a Hann window.
inline double amplitudeAt(const Signal& signal, double hertz, double rate = kSamplesPerEmulatedSecond) {
    constexpr double kTurn = 2 * std::numbers::pi;
    std::complex<double> sum;
    for (size_t i = 0; i < signal.size(); ++i)
        sum += signal[i] * (1 - std::cos(kTurn * i / signal.size())) * std::polar(1.0, kTurn * hertz * i / rate);
    return 2 * std::abs(sum) / signal.size();
}
