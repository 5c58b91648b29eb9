/*
 * Runs programs as child processes and gives a test its own X server, window manager and copy of
 * the program. ChildProcess does the forking, signalling and waiting for both Desktop and
 * InstalledProgram. Desktop brings up the server first, since the display number it prints goes
 * into the environment of everything started afterwards. Windows are then found and driven through
 * shell commands, while pictures come straight from the server's screen file. Most waiting goes
 * through waitUntil(), which gives up after a minute.
 */
#include "support/desktop.h"

#include "common/file_descriptor.h"
#include "common/text.h"
#include "support/digits.h"

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// As shells report it: a program ended by SIGKILL, number 9, has the status 137.
constexpr int kSignalStatus = 128;

// The server keeps its screen as an XWD file: a header of big-endian words, a colour map, then blue-first pixels.
namespace xwd {
// This, kBytesPerLine and kColorCount are indexes of 32-bit words in the header; the other two
// constants are sizes in bytes.
constexpr int kHeaderSize = 0;
constexpr int kBytesPerLine = 12;
constexpr int kColorCount = 19;
constexpr int kColorBytes = 12;
constexpr int kPixelBytes = 4;
}  // namespace xwd

// Runs in the forked child and does not return: either the program takes over or _exit() ends the
// copy, without running the exit handlers or flushing the buffers inherited from the test. The
// death signal set first stays in force across execvp(), so the program dies with its parent.
[[noreturn]] void becomeProgram(const Strings& command, const Path& folder, const Strings& environment) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    fs::current_path(folder);
    // A relative name, so the folder has to be entered first. Copies of one program in the same
    // folder append to one log.
    const Path log = Path(command.front()).filename() += ".log";
    const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);

    // putenv() keeps the pointer and not a copy, which is enough here because the strings live
    // until execvp(). The entries add to the inherited environment, and a later one replaces an
    // earlier one of the same name.
    for (const std::string& entry : environment)
        ::putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    // execvp() finds the end of the arguments by this null.
    arguments.push_back(nullptr);
    ::execvp(arguments.front(), arguments.data());
    ::_exit(EXIT_FAILURE);
}

// Each of the usual places for settings, data and caches is the given folder, so programs neither
// read nor change those of the user who runs the tests.
Strings homeIn(const Path& folder) {
    Strings environment{"DBUS_SESSION_BUS_ADDRESS=", "LC_ALL=C.UTF-8"};
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        environment.push_back(formatText("%s=%s", name, folder));
    return environment;
}

std::string firstLine(std::string_view text) {
    return std::string(text.substr(0, text.find('\n')));
}

}  // namespace

// Tries the condition before the first sleep, so one that is already true costs no time. The
// steady clock keeps the limit right when the system time is changed.
bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 1min;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Both processes go on from the fork into the body below, and the child sees an id of 0.
ChildProcess::ChildProcess(const Strings& command, const Path& folder, const Strings& environment) : id_(::fork()) {
    if (id_ == 0)
        becomeProgram(command, folder, environment);
    // A failed fork counts as a program that has already exited. With a status set, signal() does
    // not pass the id -1 to kill(), which would address every process that the user may signal.
    if (id_ < 0)
        status_ = EXIT_FAILURE;
}

ChildProcess::~ChildProcess() {
    // SIGTERM gives the program up to a minute to close by itself, then SIGKILL ends it. If it has
    // already gone, status_ is set and the second round does nothing.
    for (const int number : {SIGTERM, SIGKILL}) {
        signal(number);
        waitForExit();
    }
}

void ChildProcess::signal(int number) {
    // Once the child has been waited for, its number may be given to another process.
    if (!status_)
        ::kill(id_, number);
}

std::optional<int> ChildProcess::waitForExit() {
    waitUntil([&] {
        // With WNOHANG waitpid() gives 0 while the child runs. Its status can be collected just
        // once, so it is kept in status_ and later calls return it without asking again.
        if (int status = 0; !status_ && ::waitpid(id_, &status, WNOHANG) == id_)
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalStatus + WTERMSIG(status);
        return status_.has_value();
    });
    return status_;
}

Desktop::Desktop() {
    // The server picks a free display, and prints its number once it is ready.
    const std::string start =
        formatText("exec Xvfb -displayfd 3 -screen 0 %dx%dx24 -fbdir . -nocursor -noreset -nolisten tcp 3>display",
                   kScreen.width, kScreen.height);
    // `exec` puts the server in the shell's place, so that signals sent to this process reach Xvfb
    // itself. `-fbdir .` places the screen file that capture() reads in the same folder.
    server_.emplace(Strings{"sh", "-c", start}, folder_.path());
    // The line's end shows that the number is complete: without this check, "1" could be taken
    // from a "12" that is half written.
    waitUntil([&] { return asText(folder_.read("display")).ends_with('\n'); });
    display_ = ':' + firstLine(asText(folder_.read("display")));

    Strings environment = homeIn(folder_.path());
    environment.push_back(displayVariable());
    windowManager_.emplace(Strings{"openbox", "--sm-disable", "--startup", "touch ready"}, folder_.path(), environment);
    // openbox runs its startup command once it is up, and the file that this makes is the sign to
    // go on. Windows opened earlier would have no manager.
    waitUntil([&] { return fs::exists(folder_ / "ready"); });

    // Out of the way of windows and menus, which it would otherwise lay a hover on wherever they open.
    xdotool(formatText("mousemove %d %d", kScreen.width - 1, kScreen.height - 1));
}

// Exported, and not just set before the command, so that each program of a pipeline or list gets
// the display.
CommandResult Desktop::run(const std::string& shellCommand) const {
    return runCommand("export " + displayVariable() + "; " + shellCommand);
}

std::string Desktop::xdotool(const std::string& arguments) const {
    std::string output = run("xdotool " + arguments + " 2>/dev/null").output;
    if (output.ends_with('\n'))
        output.pop_back();
    return output;
}

Strings Desktop::findWindows(const std::string& title) const {
    return search("--name " + shellQuoted(title));
}

Strings Desktop::findWindowsOfClass(const std::string& name) const {
    return search("--class " + shellQuoted(name));
}

// A window that is destroyed while xdotool walks the tree ends the search with an X error, and without a word on its
// standard output, as if nothing matched: such a search is made again.
Strings Desktop::search(const std::string& criterion) const {
    std::string output;
    do
        output = run("xdotool search --onlyvisible " + criterion + " 2>&1").output;
    while (output.find("X Error of failed request") != std::string::npos);
    Strings windows;
    std::istringstream found(output);
    for (std::string line; std::getline(found, line);)
        if (isDecimal(line))
            windows.push_back(line);  // and not what it may say on its error stream
    return windows;
}

std::string Desktop::findWindow(const std::string& title) const {
    const Strings windows = findWindows(title);
    return windows.empty() ? "" : windows.front();
}

std::string Desktop::waitForActiveWindow(const std::string& title) const {
    std::string window;
    // Looks for the window anew at each try, as a program may replace it while starting. When time
    // runs out, `window` can still hold an id that was found but not active, hence the choice at
    // the end.
    const bool found = waitUntil([&] {
        window = findWindow(title);
        return !window.empty() && window == xdotool("getactivewindow");
    });
    return found ? window : "";
}

bool Desktop::activate(const std::string& window) const {
    xdotool("windowactivate --sync " + window);
    return waitUntil([&] { return xdotool("getactivewindow") == window; });
}

ScreenArea Desktop::areaOf(const std::string& window) const {
    if (window.empty())
        return {};  // xwininfo would wait for a click on a window
    const std::string report = windowReport(window);
    // Gives the number after a label, or 0 without the label. atoi() skips the blanks and stops at
    // the line's end: "Width: 640" gives 640.
    const auto field = [&](std::string_view label) {
        const size_t place = report.find(label);
        return place == report.npos ? 0 : std::atoi(&report[place + label.size()]);
    };
    return {field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"), field("Height:")};
}

bool Desktop::isOverrideRedirect(const std::string& window) const {
    return !window.empty() && windowReport(window).find("Override Redirect State: yes") != std::string::npos;
}

std::string Desktop::windowReport(const std::string& window) const {
    return run("xwininfo -id " + shellQuoted(window) + " 2>/dev/null").output;
}

RgbPicture Desktop::capture(ScreenArea area) const {
    const FileDescriptor screen(::open((folder_ / "Xvfb_screen0").c_str(), O_RDONLY | O_CLOEXEC));
    // Words are stored with the high byte first, hence ntohl(). A failed read counts as 0.
    const auto headerWord = [&](int index) {
        u32 word = 0;
        return ::pread(screen.get(), &word, sizeof word, index * sizeof word) > 0 ? ntohl(word) : 0;
    };
    const off_t pitch = headerWord(xwd::kBytesPerLine);
    // Pixels follow the header and the colour entries. With a pitch of 5,120 bytes, the point 10,2
    // lies 2 * 5,120 + 10 * 4 = 10,280 bytes further on. Nothing is clamped, so the area has to
    // lie within the screen.
    const off_t corner = headerWord(xwd::kHeaderSize) + headerWord(xwd::kColorCount) * xwd::kColorBytes +
                         area.y * pitch + area.x * xwd::kPixelBytes;

    RgbPicture picture(area.width, area.height);
    Bytes line(area.width * xwd::kPixelBytes);
    // A row that cannot be read ends the loop and leaves the rest of the picture as it was made.
    // Reversing the first three bytes of a pixel turns blue, green, red into red, green, blue; the
    // fourth is dropped.
    for (int y = 0; y<area.height&& ::pread(screen.get(), line.data(), line.size(), corner + y * pitch)> 0; ++y)
        for (int x = 0; x < area.width; ++x)
            std::reverse_copy(&line[x * xwd::kPixelBytes], &line[x * xwd::kPixelBytes + 3], picture.pixel(x, y));
    return picture;
}

std::string Desktop::describeWindows() const {
    const std::string active = xdotool("getactivewindow");
    std::string lines;
    for (const std::string& window : search("--name ''")) {
        const ScreenArea area = areaOf(window);
        lines += formatText("%s%s \"%s\" %dx%d at %d,%d%s\n", window == active ? "* " : "  ", window,
                            xdotool("getwindowname " + window), area.width, area.height, area.x, area.y,
                            isOverrideRedirect(window) ? ", unmanaged" : "");
    }
    return lines;
}

Path Desktop::keepScreen(const std::string& name) const {
    const Path path = builtFile("failed-screens") / (name + ".png");
    std::error_code error;
    // Takes an error code so that trouble with the folder does not throw in the middle of
    // reporting another failure.
    fs::create_directories(path.parent_path(), error);
    writePngFile(path, capture());
    return path;
}

InstalledProgram::InstalledProgram() {
    fs::copy_file(builtFile("tamberlin"), folder / "tamberlin");
}

Path InstalledProgram::addCartridge(const Path& cartridge) const {
    // A cartridge that is already there is left alone, so it can be asked for again just to get
    // its path.
    fs::copy_file(cartridgePath(cartridge), folder / cartridge, fs::copy_options::skip_existing);
    return folder / cartridge;
}

void InstalledProgram::addPreferences(const std::string& preferences) const {
    constexpr std::string_view kHeading = "[preferences]\n";
    std::string settings(asText(folder.read("tmb.ini")));
    if (settings.find(kHeading) == settings.npos)
        settings += kHeading;
    // New lines go directly under the heading, so later calls end up above earlier ones: adding
    // "video=1" to a section with "filter=8" puts video first.
    folder.write("tmb.ini", settings.insert(settings.find(kHeading) + kHeading.size(), preferences + '\n'));
}

void InstalledProgram::bindKeys(std::initializer_list<Command> commands) const {
    constexpr u8 kCtrlAlt = 0x19;
    std::string digits;
    u8 sum = 0;
    int letter = 'A';
    for (const Command command : commands) {
        const int number = static_cast<int>(command);
        // Eight bytes for each command, with letters counting up from A. Command 0x0102 as the
        // first gives 02 01 01 00 41 00 19 00. The plus makes kCtrlAlt an int like the other
        // values, as the list needs a single type.
        for (const int byte : {number & 0xFF, number >> 8, 1, 0, letter++, 0, +kCtrlAlt, 0}) {
            digits += formatText("%02X", byte);
            sum += byte;
        }
    }
    // The sum, modulo 256, follows the bytes as two more digits, 5E in that example, but is not
    // counted: keyboardCount is 8 there.
    addPreferences(formatText("keyboard=%s%02X\nkeyboardCount=%zu", digits, sum, digits.size() / 2));
}

void InstalledProgram::launch(const Desktop& desktop, const Path& image, const Strings& environment) {
    // emplace() first destroys a process that is still held, which ends it and waits for it, and
    // then starts the new one.
    process.emplace(commandFor(image), folder.path(), environmentFor(desktop, environment));
}

std::unique_ptr<ChildProcess> InstalledProgram::start(const Desktop& desktop, const Path& image,
                                                      const Strings& environment) const {
    // The copy belongs to the caller and is ended when the pointer is destroyed.
    return std::make_unique<ChildProcess>(commandFor(image), folder.path(), environmentFor(desktop, environment));
}

Strings InstalledProgram::commandFor(const Path& image) const {
    Strings command{folder / "tamberlin"};
    // Without an image the program gets no argument at all, which differs from an empty one.
    if (!image.empty())
        command.push_back(image);
    return command;
}

// The libraries of a desktop keep much until the process ends, which is no leak of ours.
Strings InstalledProgram::environmentFor(const Desktop& desktop, const Strings& environment) const {
    Strings all = homeIn(folder.path());
    // Fixed scale and font resolution keep window sizes independent of the machine that runs the
    // tests.
    all.insert(all.end(), {desktop.displayVariable(), "QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=1", "QT_FONT_DPI=96",
                           "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null", "ASAN_OPTIONS=detect_leaks=0"});
    // The caller's entries come last, and so replace the ones above when becomeProgram() sets them
    // in order.
    all.insert(all.end(), environment.begin(), environment.end());
    return all;
}
