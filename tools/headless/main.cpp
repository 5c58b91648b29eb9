// tmb-headless runs either machine with no window, sound device or pacing, and on a fixed clock, so that two runs agree
// byte for byte. Results go to standard output as name=value lines, and messages to standard error.

#include "common/files.h"
#include "common/image_file.h"
#include "common/run_settings.h"
#include "common/sound_settings.h"
#include "common/wave_file.h"
#include "headless/debugger.h"
#include "headless/headless_host.h"
#include "headless/machine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr double kFramesPerSecond = 16777216.0 / 280896;

const Machine* machineFor(const Path& image) {
    switch (detectImageType(image)) {
    case ImageType::Gba: return &kAdvance;
    case ImageType::Gb: return &kGameBoy;
    default: return nullptr;
    }
}

// Some file operations fail silently, since the shell has no need to hear of it. Here every failure gets a message.
bool withFile(const Path& path, bool (*operation)(const Path&), Message failure) {
    const size_t reported = headlessHost.errors.size();
    if (path.empty() || operation(path))
        return true;
    if (headlessHost.errors.size() == reported)
        hostErrorBox(failure, path);
    return false;
}

bool prepare(const Machine& machine, const Options& options) {
    headlessHost.keepSound = !options.wav.empty();
    if (!machine.open(options))
        return false;
    emulationActive = true;

    std::error_code ignored;
    const Path battery = std::filesystem::exists(options.battery, ignored) ? options.battery : Path{};
    return withFile(battery, machine.driver.readBattery, Message::CannotOpenFile) &&
           withFile(options.loadState, machine.driver.readState, Message::CannotOpenFile) &&
           std::ranges::all_of(options.cheats, machine.addCheat);
}

bool attachDebugger(const Machine& machine, const Options& options) {
    if (!options.debuggerPort)
        return true;
    return machine.driver.hasDebugger ? connectDebugger(*options.debuggerPort) : refuse(Message::NotGbaImage);
}

void runFrame(const Machine& machine, const Options& options, u32 frame) {
    if (const auto later = options.keys.upper_bound(frame); later != options.keys.begin())
        headlessHost.pads[0] = std::prev(later)->second;
    machine.driver.run(machine.cyclesPerFrame);
}

// Returns how many there were. Breakpoints cut run calls short, so under a debugger the machine's own count holds.
u32 runFrames(const Machine& machine, const Options& options) {
    if (options.debuggerPort) {
        while (serveDebugger())
            runFrame(machine, options, headlessHost.framesEnded);
        return headlessHost.framesEnded;
    }
    for (u32 frame = 0; frame < options.frames; ++frame)
        runFrame(machine, options, frame);
    return options.frames;
}

void run(const Machine& machine, const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    const u32 frames = runFrames(machine, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const double speed = seconds > 0 ? frames / kFramesPerSecond / seconds : 0;
    std::printf("frames=%u\nseconds=%.6f\nspeed=%.2f\n", frames, seconds, speed);
    if (options.registers)
        for (const RegisterValue& value : machine.registers())
            std::printf("%s=%0*x\n", value.name.c_str(), value.digits, value.value);
}

bool writeWave(const Path& path) {
    return writeFileOrReport(path, encodeWave(kFullSampleRate, headlessHost.sound));
}

bool writeSerial(const Path& path) {
    return writeFileOrReport(path, headlessHost.serial);
}

bool writeDump(const Machine& machine, const MemoryDump& dump) {
    Bytes bytes(dump.length);
    for (u32 i = 0; i < dump.length; ++i)
        bytes[i] = machine.readByte(dump.address + i);
    return writeFileOrReport(dump.file, bytes);
}

// One failure does not stop the rest. The dumps come last, since reading a device can change it.
bool writeResults(const Machine& machine, const Options& options) {
    bool written = withFile(options.saveState, machine.driver.writeState, Message::ErrorCreatingFile);
    written &= withFile(options.battery, machine.driver.writeBattery, Message::ErrorCreatingFile);
    written &= withFile(options.png, machine.driver.writePng, Message::ErrorCreatingFile);
    written &= withFile(options.wav, writeWave, Message::ErrorCreatingFile);
    written &= withFile(options.serial, writeSerial, Message::ErrorCreatingFile);
    for (const MemoryDump& dump : options.dumps)
        written &= writeDump(machine, dump);
    return written;
}

bool drive(std::span<const std::string_view> arguments) {
    const std::optional<Options> options = parseOptions(arguments);
    const Machine* machine = options ? machineFor(options->image) : nullptr;
    if (!machine || !prepare(*machine, *options) || !attachDebugger(*machine, *options))
        return false;
    run(*machine, *options);
    return writeResults(*machine, *options);
}

}  // namespace

int main(int argc, char** argv) {
    resetHeadlessHost();
    const bool succeeded = drive(std::vector<std::string_view>(argv + 1, argv + argc));

    std::fputs(headlessHost.debugOutput.c_str(), stderr);
    for (const std::string& error : headlessHost.errors)
        std::fprintf(stderr, "tmb-headless: %s\n", error.c_str());
    return succeeded ? 0 : 1;
}
