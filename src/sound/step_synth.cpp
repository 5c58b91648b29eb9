#include "sound/step_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <utility>

namespace {

using std::numbers::pi;

constexpr int kPhases = Step_Kernel::kPhases;
constexpr int kFullKernelUnit = 1 << 15;
constexpr double kFullScale = 1 << 30;  // as the buffers count it: 16 bits and the fraction

// An impulse made of 4096 harmonics: all of equal strength up to the knee, and from there on each a constant factor
// weaker than the one before. Both parts are geometric series, and are summed in closed form.
class Impulse {
public:
    static constexpr double kHarmonics = 4096;

    // `knee` is a fraction of the band; the last harmonic is `treble` dB down.
    Impulse(double knee, double treble)
        : knee_(kHarmonics * knee), decay_(std::pow(10.0, treble / (20 * kHarmonics * (1 - knee)))),
          lastStrength_(std::pow(decay_, kHarmonics - knee_)) {}

    double at(double angle) const {
        const auto harmonic = [angle](double number) { return std::cos(number * angle); };
        const double first = harmonic(1);
        const double atKnee = harmonic(knee_);
        const double belowKnee = harmonic(knee_ - 1);
        const double atTop = decay_ * harmonic(kHarmonics - 1) - harmonic(kHarmonics);

        const double flat = (1 - first - atKnee + belowKnee) / (2 - 2 * first);
        const double sloping =
            (atTop * lastStrength_ - decay_ * belowKnee + atKnee) / (1 + decay_ * (decay_ - 2 * first));
        return flat + sloping;
    }

private:
    double knee_;
    double decay_;
    double lastStrength_;
};

// The rising half of the filter's impulse response under a Hamming window, at `kPhases` points to a sample.
void sampleImpulse(const KernelFilter& filter, std::span<float> points) {
    const int count = static_cast<int>(points.size());
    const double halfRate = filter.sampleRate * 0.5;

    // A narrow kernel has a wide transition band, so its band must end further below half the rate.
    const double oversample = filter.cutoffFrequency ? halfRate / filter.cutoffFrequency : 144.0 / count + 0.85;
    const Impulse impulse(std::min(filter.rolloffFrequency * oversample / halfRate, 0.999),
                          std::clamp(filter.treble, -300.0, 5.0));
    const double halfPoint = pi / (2 * Impulse::kHarmonics * kPhases * oversample);

    for (int i = 0; i < count; ++i) {
        points[i] = static_cast<float>(impulse.at((2 * (i - count) + 1) * halfPoint));
        points[i] *= 0.54f - 0.46f * std::cos(pi * i / (count - 1));
    }
}

}  // namespace

void Step_Kernel::setTreble(const KernelFilter& filter) {
    build(filter);
    setVolumeUnit(std::exchange(volumeUnit_, 0.0));
}

void Step_Kernel::setVolumeUnit(double unit) {
    if (unit == volumeUnit_)
        return;
    if (kernelUnit_ == 0)
        build({});
    volumeUnit_ = unit;

    // A factor near one would be rounded too coarsely, so for the quietest sounds the kernel shrinks instead.
    double factor = unit * kFullScale / kernelUnit_;
    int shift = 0;
    for (; factor > 0 && factor < 2 && (kernelUnit_ >> shift) > 1; factor *= 2)
        ++shift;
    if (shift > 0)
        attenuate(shift);
    deltaFactor_ = static_cast<int>(std::floor(factor + 0.5));
}

// A tap is how far the step climbs in one sample: the impulse's area over the `kPhases` points before it.
void Step_Kernel::build(const KernelFilter& filter) {
    std::array<float, kPhases * Delta_Buffer::kWidestStep / 2> storage;
    const int count = middle() - kPhases / 2;
    const std::span points(storage.data(), count);
    sampleImpulse(filter, points);

    const auto point = [&](int index) { return index < 0 ? 0.0 : points[std::min(index, 2 * count - 1 - index)]; };
    kernelUnit_ = kFullKernelUnit;
    const double scale = kernelUnit_ / (2 * std::accumulate(points.begin(), points.end(), 0.0));

    double area = 0;
    for (int i = 0; i <= middle(); ++i) {
        kernel_[i] = static_cast<s16>(std::floor(area * scale + 0.5));
        area += point(i) - point(i - kPhases);
    }
    normalise();
}

void Step_Kernel::attenuate(int shift) {
    kernelUnit_ >>= shift;
    for (s16& tap : kernel_)
        tap = static_cast<s16>((tap + (1 << (shift - 1))) >> shift);
    normalise();
}

// Rounding must not leave a step a little short or long, or the level would drift. The error of each phase goes into
// its tallest tap, where it is heard least.
void Step_Kernel::normalise() {
    for (int phase = 0; phase <= kPhases / 2; ++phase) {
        int error = kernelUnit_;
        for (int tap = 0; tap < middle(); tap += kPhases)
            error -= kernel_[tap + phase] + kernel_[tap + kPhases - phase];
        if (phase == kPhases / 2)
            error /= 2;  // this phase is its own mirror image, and uses each entry twice
        kernel_[middle() - phase] += error;
    }
}
