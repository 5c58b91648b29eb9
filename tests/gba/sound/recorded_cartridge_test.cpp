// Whole cartridges, recorded by the test driver and judged from the file.

#include "common/wave_file.h"
#include "support/scratch_folder.h"
#include "support/signal.h"
#include "support/tools.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class RecordedCartridge : public testing::Test {
protected:
    void record(const Path& cartridge, int frames) {
        // A failed assertion here leaves this helper but not the test that called it, which goes
        // on to its own checks.
        ASSERT_EQ(runCommand(shellQuoted(builtFile("tmb-headless")) + " " + shellQuoted(cartridgePath(cartridge)) +
                             " --frames " + std::to_string(frames) + " --wav " + file)
                      .status,
                  0);
    }

    // One figure of sox's statistics, after the effects.
    double soxFigure(const std::string& effects, const std::string& name) const {
        // sox prints its statistics to the error stream, so that is merged into the captured
        // output. The number is read from behind the first colon after the name.
        const std::string report = runCommand("sox " + file + " -n " + effects + " stat 2>&1").output;
        return std::stod(report.substr(report.find(':', report.find(name)) + 1));
    }

    Signal leftSide(size_t first) const {
        const Bytes bytes = folder.read("sound.wav");
        std::vector<s16> samples((bytes.size() - kWaveHeaderSize) / sizeof(s16));
        // The samples are copied out as bytes because the file's contents are not an array of
        // 16-bit values.
        std::memcpy(samples.data(), &bytes[kWaveHeaderSize], samples.size() * sizeof(s16));
        return sideOf(samples, kLeft, first);
    }

    ScratchFolder folder;
    const std::string file = shellQuoted(folder / "sound.wav");
};

TEST_F(RecordedCartridge, ASquareOnTheLeftIsHeardThereAt440Hertz) {
    record("square_tone.gba", 60);
    EXPECT_NEAR(soxFigure("", "Length"), 1, 0.03);
    // The rough frequency suits a plain sine, so the low-pass at 800 Hz first removes the square's
    // harmonics, the lowest of which is at 1320 Hz. The trim leaves out the start and the end of
    // the recording.
    EXPECT_NEAR(soxFigure("remix 1 sinc -800 trim 0.1 0.7", "Rough"), 440, 2);
    EXPECT_GT(soxFigure("remix 1", "RMS"), 0.1);
    EXPECT_EQ(soxFigure("remix 2", "RMS"), 0);
}

TEST_F(RecordedCartridge, AStreamedSineHasItsPitchAndNoGaps) {
    record("streamed_sine.gba", 55);
    const Signal sound = leftSide(8000);

    // One sample lost or repeated would turn the rest by a sixteenth of a cycle, and part of the sum would cancel.
    constexpr size_t kPiece = 43 * 20;
    const double amplitude = amplitudeAt(sound, 1024);
    EXPECT_NEAR(amplitude, 100 * 0.66 * 256, 300);
    // Pieces overlap by half, so a fault at the edge of one lies near the middle of its neighbour.
    for (auto piece = sound.begin(); piece + kPiece <= sound.end(); piece += kPiece / 2)
        ASSERT_NEAR(amplitudeAt({piece, piece + kPiece}, 1024), amplitude, 10) << piece - sound.begin();
}

TEST_F(RecordedCartridge, TheDemoOpensWithItsMelodyItsBassAndItsBell) {
    record("demo.gba", 240);
    Signal sound = leftSide(0);
    // Cuts the quiet opening so that the analysis starts at the first loud sample. If no sample
    // exceeds 8000, nothing remains and the next check fails.
    sound.erase(sound.begin(), std::ranges::find_if(sound, [](double sample) { return sample > 8000; }));
    ASSERT_GT(sound.size(), 10000u);
    // A peak at 32767 would mean that the mix had reached the top of the 16-bit range.
    EXPECT_LT(peakOf(sound), 32767);

    sound.resize(10000);
    for (const double hertz : {392.0, 65.5, 784.0})
        EXPECT_GT(amplitudeAt(sound, hertz), 1000) << hertz;
}

}  // namespace
