/*
 * Turns the command line into Options by looking each word up in kOptions, where a row names the
 * function that checks and stores the value. The usage text is printed from the same table, so a
 * row is enough to make an option both known and documented. Parsing stops at the first word that
 * fails: refuse reports it along with the usage, and the half-filled options are dropped.
 */
#include "headless/options.h"

#include "common/host.h"

#include <algorithm>
#include <charconv>

namespace {

using Text = std::string_view;

constexpr int kDecimal = 10;
constexpr int kHex = 16;

// All of the text must be the number.
bool parseNumber(Text text, int base, u32& number) {
    // from_chars knows no prefix: it would read the 0 and stop at the x.
    if (base == kHex && (text.starts_with("0x") || text.starts_with("0X")))
        text.remove_prefix(2);
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number, base);
    // 12x fails because the end is not reached; an empty text, a minus sign or a number beyond 32
    // bits fails with an error.
    return error == std::errc{} && end == text.end();
}

// Takes the text up to the next separator, and that too, off the front.
Text takeField(Text& text, char separator) {
    // Without a separator, find gives npos and the field is the whole text; the minimum below then
    // keeps the removal within bounds. From 10:3FF this takes 10 and leaves 3FF.
    const Text field = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(field.size() + 1, text.size()));
    return field;
}

template <Path Options::*Member> bool takePath(Options& options, Text value) {
    options.*Member = value;
    return !value.empty();
}

template <bool Options::*Member> bool takeSwitch(Options& options, Text) {
    // The assignment's own value, true, doubles as the report of success.
    return options.*Member = true;
}

bool takeFrames(Options& options, Text value) {
    return parseNumber(value, kDecimal, options.frames);
}

bool takeModel(Options& options, Text value) {
    constexpr Text kNames[] = {"auto", "cgb", "sgb", "gb", "gba", "sgb2"};  // in the order of `DmgEmulatorType`
    const Text* name = std::ranges::find(kNames, value);
    // The place in the list is the enum's value, so sgb gives 2. An unknown name stores 6, but the
    // false returned next makes parseOptions drop the options.
    options.model = DmgEmulatorType(name - kNames);
    return name != std::end(kNames);
}

bool takeFlashSize(Options& options, Text value) {
    // Compared as text, so 065536 is refused although the number is the same.
    return (value == "65536" || value == "131072") && parseNumber(value, kDecimal, options.flashSize);
}

bool takeKeys(Options& options, Text value) {
    // Runs at least once, so an empty value fails for want of a frame number. A trailing comma is
    // accepted.
    do {
        Text change = takeField(value, ',');
        u32 frame = 0;
        // 0:1,60:0 holds mask 1 from frame 0 and lets go at frame 60. A frame named twice keeps
        // the later mask.
        if (!parseNumber(takeField(change, ':'), kDecimal, frame) || !parseNumber(change, kHex, options.keys[frame]))
            return false;
    } while (!value.empty());
    return true;
}

bool takeDebuggerPort(Options& options, Text value) {
    u32 port = 0;
    // Comparing the stored port with the number read refuses one that does not fit: a 16-bit field
    // would turn 65537 into 1.
    return parseNumber(value, kDecimal, port) && options.debuggerPort.emplace(port) == port;
}

bool takeDump(Options& options, Text value) {
    constexpr u32 kLongestDump = 1 << 28;  // all that any bus decodes
    MemoryDump& dump = options.dumps.emplace_back();
    if (!parseNumber(takeField(value, ':'), kHex, dump.address) ||
        !parseNumber(takeField(value, ':'), kHex, dump.length))
        return false;
    // Whatever follows the second colon is the file name, which may therefore contain colons
    // itself.
    dump.file = value;
    return !value.empty() && dump.length <= kLongestDump;
}

bool takeCheat(Options& options, Text value) {
    options.cheats.emplace_back(value);
    return !value.empty();
}

struct Option {
    Text name;
    Text value;  // as the usage shows it; empty for a switch
    Text help;
    bool (*take)(Options&, Text value);
};

constexpr Option kOptions[] = {
    {"--frames", "N", "run N frames' worth of cycles (600)", takeFrames},
    {"--model", "auto|gb|cgb|sgb|sgb2|gba", "the model for an 8-bit image (auto)", takeModel},
    {"--border", "", "show the Super Game Boy border", takeSwitch<&Options::border>},
    {"--flash-size", "65536|131072", "the size of a Flash save chip", takeFlashSize},
    {"--rtc", "", "the cartridge has a clock", takeSwitch<&Options::clock>},
    {"--bios", "FILE", "start through this BIOS", takePath<&Options::bios>},
    {"--patch", "FILE", "apply an IPS patch", takePath<&Options::patch>},
    {"--battery", "FILE", "read before the run if it exists, written after", takePath<&Options::battery>},
    {"--load-state", "FILE", "before the run", takePath<&Options::loadState>},
    {"--save-state", "FILE", "after the run", takePath<&Options::saveState>},
    {"--keys", "F:MASK,...", "from frame F (decimal) on, hold the buttons MASK (hex)", takeKeys},
    {"--cheat", "CODE", "add and enable a code, told apart by its shape; repeatable", takeCheat},
    {"--gdb", "PORT", "wait for a debugger on the loopback address; end when it leaves", takeDebuggerPort},
    {"--png", "FILE", "the last frame", takePath<&Options::png>},
    {"--wav", "FILE", "all sound at 44100 Hz", takePath<&Options::wav>},
    {"--serial", "FILE", "the bytes an 8-bit game sent on its serial port", takePath<&Options::serial>},
    {"--dump", "ADDR:LEN:FILE", "memory after the run, as the bus reads it (hex); repeatable", takeDump},
    {"--registers", "", "print the registers; pc is the next instruction's address", takeSwitch<&Options::registers>},
};

// Returns nullopt so that parseOptions can complain and leave in one statement.
std::nullopt_t refuse(const std::string& complaint) {
    std::string text = complaint + "\nusage: tmb-headless IMAGE [options]";
    for (const Option& option : kOptions) {
        const std::string form = std::string(option.name) + ' ' + std::string(option.value);
        text += formatText("\n  %-36s%s", form, std::string(option.help));
    }
    hostShowError(text);
    return std::nullopt;
}

}  // namespace

std::optional<Options> parseOptions(std::span<const Text> arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end(); ++next) {
        const std::string word(*next);
        // Only the first such word is the image. A second one goes on to the table and is refused
        // as unknown.
        if (!word.starts_with("--") && options.image.empty()) {
            options.image = word;
            continue;
        }

        const Option* option = std::ranges::find(kOptions, word, &Option::name);
        if (option == std::end(kOptions))
            return refuse("unknown argument " + word);
        // Steps to the next word only for an option that takes a value, even if that word starts
        // with dashes. A switch is handed its own name, which takeSwitch ignores.
        if (!option->value.empty() && ++next == arguments.end())
            return refuse(word + " needs a value");
        if (!option->take(options, *next))
            return refuse("wrong value for " + word + ": " + std::string(*next));
    }
    if (options.image.empty())
        return refuse("no image given");
    return options;
}
