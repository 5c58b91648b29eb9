// A desktop of a test's own, and the real program on it: a virtual X server with a window manager, which xdotool
// drives and whose screen is read straight from memory.
#pragma once

#include "common/picture_file.h"
#include "shell/command.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>

using Strings = std::vector<std::string>;

// False when it has not come true within a minute.
bool waitUntil(const std::function<bool()>& condition);

// Does not outlive its owner, even one that crashes.
class ChildProcess {
public:
    // `environment` adds "NAME=value" entries. Output goes to "<program>.log" in the folder that it runs in.
    ChildProcess(const Strings& command, const Path& folder, const Strings& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t id() const { return id_; }
    void signal(int number);
    std::optional<int> waitForExit();  // the exit status, or 128 and the signal; nothing while it lives on

private:
    pid_t id_;
    std::optional<int> status_;
};

struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Desktop {
public:
    static constexpr ScreenArea kScreen{0, 0, 1280, 1024};

    Desktop();

    std::string displayVariable() const { return "DISPLAY=" + display_; }
    CommandResult run(const std::string& shellCommand) const;
    std::string xdotool(const std::string& arguments) const;  // what it prints, without the last line's end

    // The ids of the visible windows whose titles match the regular expression.
    Strings findWindows(const std::string& title) const;
    std::string findWindow(const std::string& title) const;     // the first of them, or empty
    Strings findWindowsOfClass(const std::string& name) const;  // by the regular expression, as findWindows
    std::string waitForActiveWindow(const std::string& title) const;
    // Asks the window manager to give it the keyboard, and waits until it has.
    bool activate(const std::string& window) const;
    ScreenArea areaOf(const std::string& window) const;        // inside its frame
    bool isOverrideRedirect(const std::string& window) const;  // placed by its program alone, as menus are

    RgbPicture capture(ScreenArea area = kScreen) const;

    // For a failure: each visible window of the screen, a line each, with the one that has the keyboard; and the
    // screen, kept as a picture under the build's "failed-screens" folder, which `name` names.
    std::string describeWindows() const;
    Path keepScreen(const std::string& name) const;

private:
    Strings search(const std::string& criterion) const;
    std::string windowReport(const std::string& window) const;  // xwininfo's

    ScratchFolder folder_;
    std::optional<ChildProcess> server_;
    std::optional<ChildProcess> windowManager_;
    std::string display_;
};

// A copy of the program in a folder of its own, which is therefore its settings folder, and its home and current folder
// too. Its sound goes nowhere unless the environment says otherwise.
class InstalledProgram {
public:
    InstalledProgram();

    Path addCartridge(const Path& cartridge) const;

    // `preferences` ("video=1\nfilter=8") come before those that are stored already.
    void addPreferences(const std::string& preferences) const;
    void bindKeys(std::initializer_list<Command> commands) const;  // to Ctrl+Alt+A, Ctrl+Alt+B and so on
    void launch(const Desktop& desktop, const Path& image = {}, const Strings& environment = {});
    // One more copy of the program, beside `process`, in the same folder.
    std::unique_ptr<ChildProcess> start(const Desktop& desktop, const Path& image = {},
                                        const Strings& environment = {}) const;

    ScratchFolder folder;
    std::optional<ChildProcess> process;

private:
    Strings commandFor(const Path& image) const;
    Strings environmentFor(const Desktop& desktop, const Strings& environment) const;
};
