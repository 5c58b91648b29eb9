// The real program on a virtual desktop, with the software display at three times the picture's size. These figures are
// by the wall clock, so they want a machine that has nothing else to do.
#include "support/desktop.h"

#include "common/files.h"
#include "common/little_endian.h"
#include "common/text.h"
#include "harness/bench.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr ScreenArea kInsideThePicture{300, 300, 1, 1};

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string processFile(const ChildProcess& process, const char* name) {
    return std::string(asText(readFile(formatText("/proc/%d/%s", process.id(), name)).value_or(Bytes{})));
}

double processorSeconds(const ChildProcess& process) {
    constexpr int kFieldsBeforeUserTime = 13;
    std::istringstream fields(processFile(process, "stat"));
    std::string skipped;
    for (int field = 0; field < kFieldsBeforeUserTime; ++field)
        fields >> skipped;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    return (user + system) / ::sysconf(_SC_CLK_TCK);
}

double percentOfACore(const ChildProcess& process) {
    std::this_thread::sleep_for(1s);
    const double before = processorSeconds(process);
    const double start = now();
    std::this_thread::sleep_for(5s);
    return 100 * (processorSeconds(process) - before) / (now() - start);
}

// A line of the process's status, such as "VmHWM:", the most memory that it has held, or "VmRSS:", what it holds now.
double megabytes(const ChildProcess& process, std::string_view label) {
    const std::string status = processFile(process, "status");
    const size_t line = status.find(label);
    return line == std::string::npos ? NAN : std::stod(status.substr(line + label.size())) / 1024;
}

double peakMegabytes(const ChildProcess& process) {
    return megabytes(process, "VmHWM:");
}

// The cartridge "frame_count" shows it as a colour, which holds 15 bits of it.
int framesShown(const Desktop& desktop) {
    const Bytes rgb = desktop.capture(kInsideThePicture).pixels;
    return rgb[0] >> 3 | rgb[1] >> 3 << 5 | rgb[2] >> 3 << 10;
}

constexpr int kFramesShownMask = 0x7FFF;

// A square wave never rests, so a millisecond of silence between its first and last sample is a hole.
int holesIn(ByteView stereoSamples) {
    constexpr int kMillisecond = 44;
    int holes = -1;  // what comes before the first sample is none
    int silent = kMillisecond;
    for (size_t place = 0; place + 4 <= stereoSamples.size(); place += 4) {
        if (std::abs(loadLe<s16>(&stereoSamples[place])) <= 2)
            ++silent;
        else
            holes += std::exchange(silent, 0) >= kMillisecond;
    }
    return holes;
}

const Workload kDemo("desktop/demo", [](Bench& bench) {
    const Desktop desktop;
    InstalledProgram program;
    program.launch(desktop, program.addCartridge("demo.gba"));
    desktop.waitForActiveWindow("^Tamberlin");
    bench.report("% of a core, playing", percentOfACore(*program.process), atMost(15));
    bench.report("MB of memory", peakMegabytes(*program.process), atMost(150));
    desktop.xdotool("key ctrl+p");
    bench.report("% of a core, paused", percentOfACore(*program.process), atMost(0));
});

// From the start of the process to the game's first frame on the screen, and the memory that it took to get there.
const Workload kLaunch("desktop/launch", [](Bench& bench) {
    const Desktop desktop;
    InstalledProgram program;
    double fastest = 60;
    double leastMemory = INFINITY;
    for (int round = 0; round < 5; ++round) {
        const Path image = program.addCartridge("frame_count.gba");
        const double start = now();
        program.launch(desktop, image);
        waitUntil([&] { return framesShown(desktop) != 0; });
        fastest = std::min(fastest, now() - start);
        leastMemory = std::min(leastMemory, peakMegabytes(*program.process));
        program.process.reset();
        waitUntil([&] { return framesShown(desktop) == 0; });
    }
    bench.report("ms to the first frame", 1000 * fastest, atMost(500));
    bench.report("MB of memory at the first frame", leastMemory, atMost(150));
});

// An hour of play as fast as the program goes, with a state taken every second for rewinding. The ring of states is
// taken whole when rewinding is switched on, so once the program has warmed up its memory stays as it is. A sample
// may fall while a state is being packed, so the figures are the medians of the ten emulated minutes after the warm-up
// and of the last ten; the largest sample shows the passing peaks.
const Workload kRewindHour("desktop/rewind-hour", [](Bench& bench) {
    constexpr int kHour = 216'000;
    constexpr int kTenMinutes = kHour / 6;
    constexpr int kWarmUp = kHour / 12;
    const Desktop desktop;
    InstalledProgram program;
    program.addPreferences("synchronize=0\nrewindTimer=1");
    program.launch(desktop, program.addCartridge("frame_count.gba"));
    desktop.waitForActiveWindow("^Tamberlin");

    const double start = now();
    int frames = 0;
    int shown = framesShown(desktop);
    std::vector<double> early, late;
    double most = 0;
    while (frames < kHour) {
        std::this_thread::sleep_for(1s);
        const int next = framesShown(desktop);
        frames += (next - std::exchange(shown, next)) & kFramesShownMask;
        const double resident = megabytes(*program.process, "VmRSS:");
        if (frames >= kWarmUp && frames < kWarmUp + kTenMinutes)
            early.push_back(resident);
        if (frames >= kHour - kTenMinutes)
            late.push_back(resident);
        if (frames >= kWarmUp)
            most = std::max(most, resident);
    }
    const auto median = [](std::vector<double> samples) {
        std::ranges::nth_element(samples, samples.begin() + samples.size() / 2);
        return samples.empty() ? NAN : samples[samples.size() / 2];
    };
    bench.report("emulated minutes, rewinding every second", frames * kFrameSeconds / 60, atLeast(60));
    bench.report("times real time, rewinding every second", frames * kFrameSeconds / (now() - start));
    bench.report("MB resident, minutes 5 to 15", median(early));
    bench.report("MB more in the last ten minutes of the hour", median(late) - median(early), atMost(0.5));
    bench.report("MB of the largest sample beyond minutes 5 to 15", most - median(early));
});

// Uncompressed frames are seven megabytes a second.
const Workload kRecording("desktop/avi", [](Bench& bench) {
    const Desktop desktop;
    InstalledProgram program;
    program.bindKeys({Command::ToolsRecordAVIStartRecording});
    program.launch(desktop, program.addCartridge("frame_count.gba"));
    desktop.waitForActiveWindow("^Tamberlin");
    desktop.xdotool("key ctrl+alt+a");
    desktop.waitForActiveWindow("^Select AVI");
    desktop.xdotool("key f i l m Return");
    desktop.waitForActiveWindow("^Video compression");
    desktop.xdotool("key Return");
    desktop.waitForActiveWindow("^Tamberlin");

    const int firstFrame = framesShown(desktop);
    const double start = now();
    bench.report("% of a core, recording", percentOfACore(*program.process));
    bench.report("% of full speed", 100 * (framesShown(desktop) - firstFrame) * kFrameSeconds / (now() - start),
                 atLeast(99));
});

// Of the sound devices that write to a file, only OpenAL's keeps true time.
const Workload kPace("desktop/pace", [](Bench& bench) {
    const Desktop desktop;
    InstalledProgram program;
    const Path settings = program.folder.write(
        "openal.conf", "frequency=44100\nchannels=stereo\nsample-type=int16\n[wave]\nfile=sound.wav");
    program.addPreferences("audioAPI=1");
    program.launch(desktop, program.addCartridge("frame_count.gba"),
                   {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + settings.string()});
    waitUntil([&] { return framesShown(desktop) > 60; });

    const size_t firstSample = program.folder.read("sound.wav").size() / 4 * 4;
    const int firstFrame = framesShown(desktop);
    const double start = now();
    std::this_thread::sleep_for(10s);
    const double pace = (framesShown(desktop) - firstFrame) * kFrameSeconds / (now() - start);
    bench.report("% off the machine's frame rate", 100 * std::abs(pace - 1), atMost(1));
    bench.report("sound underruns", holesIn(ByteView(program.folder.read("sound.wav")).subspan(firstSample)),
                 atMost(0));
});

}  // namespace
