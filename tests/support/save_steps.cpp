/*
 * Listens on a Unix socket for the programs under test and steps them through their saves. A
 * program sends a line for each step and gets one byte back as leave to go on. The public calls
 * are loops over next, which waits for a line of one process, and proceed, which answers it; a
 * program that is not answered stays where it is. The free functions at the end judge the recorded
 * steps or look at what is left in the folder.
 */
#include "support/save_steps.h"

#include "support/tools.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <numeric>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>

using namespace std::chrono_literals;

namespace {

constexpr std::string_view kTemporaryPrefix = ".tmb-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr char kGoOn = 'g';

// The fields are split by tabs, and a rename names its source first: "rename\ta.tmp\ta.sav" gives
// file "a.sav" and from "a.tmp". With one name only, that name is the file.
SaveStep parse(const std::string& line) {
    std::istringstream words(line);
    SaveStep step;
    std::getline(words, step.action, '\t');
    std::string first, second;
    std::getline(words, first, '\t');
    std::getline(words, second, '\t');
    if (second.empty())
        step.file = first;
    else
        step = {step.action, second, first};
    return step;
}

// Takes a whole line only. A part of one stays in `heard` until the rest has arrived, since a
// stream may split a message anywhere.
std::optional<std::string> takeLine(std::string& heard) {
    const size_t end = heard.find('\n');
    if (end == heard.npos)
        return std::nullopt;
    std::string line = heard.substr(0, end);
    heard.erase(0, end + 1);
    return line;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const SaveStep& step) {
    out << step.action << ' ';
    if (!step.from.empty())
        out << step.from << " to ";
    return out << step.file;
}

// The folder is made absolute because it is handed to programs that may have another current
// folder. `place_` is declared first, so its folder exists before the socket is bound in it.
SaveSteps::SaveSteps(const Path& folder)
    : folder_(std::filesystem::absolute(folder)), listener_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = place_ / "steps";
    // Equal length is refused too, since strcpy also writes the closing zero.
    if (path.size() >= sizeof address.sun_path)
        throw std::runtime_error("the socket's path is too long: " + path);
    std::strcpy(address.sun_path, path.c_str());
    if (::bind(listener_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_.get(), 16) != 0)
        throw std::runtime_error("cannot listen at " + path);
}

std::vector<std::string> SaveSteps::environment() const {
    return {"LD_PRELOAD=" + builtFile("test-shims/save_steps.so").native(),
            "TMB_SAVE_STEPS=" + (place_ / "steps").native(), "TMB_SAVE_FOLDER=" + folder_.native()};
}

// Waits a tenth of a second for a program to connect, or for `program` to say something.
void SaveSteps::listen(Program* program) {
    // poll skips an entry whose descriptor is -1, so without a program this only waits for a
    // connection.
    std::array<pollfd, 2> ready{{{listener_.get(), POLLIN, 0}, {program ? program->socket.get() : -1, POLLIN, 0}}};
    if (::poll(ready.data(), ready.size(), 100) <= 0)
        return;
    if (ready[0].revents & POLLIN) {
        FileDescriptor socket(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        ucred peer{};
        socklen_t size = sizeof peer;
        // The kernel tells which process connected, so the program need not say so. A new
        // connection under the same number starts with nothing heard.
        if (socket && ::getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0)
            programs_[peer.pid] = Program{std::move(socket), {}, false};
    }
    // Any event counts, not only POLLIN, so that a hang-up also leads to recv, whose 0 or error
    // marks the end.
    if (program && ready[1].revents) {
        std::array<char, 4096> buffer;
        const ssize_t count = ::recv(program->socket.get(), buffer.data(), buffer.size(), 0);
        if (count > 0)
            program->heard.append(buffer.data(), count);
        else
            program->ended = true;
    }
}

// Nothing means either that the process ended or that the minute ran out; letRun tells the two
// apart by `ended`. Connections of other processes are accepted meanwhile, but their lines are
// left unread.
std::optional<SaveStep> SaveSteps::next(pid_t process) {
    const auto deadline = std::chrono::steady_clock::now() + 1min;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto found = programs_.find(process);
        Program* program = found == programs_.end() ? nullptr : &found->second;
        if (program) {
            // Lines already heard are handed out before the end is reported, so the last steps of
            // a dead process are not lost.
            if (const auto line = takeLine(program->heard))
                return parse(*line);
            if (program->ended)
                return std::nullopt;
        }
        listen(program);
    }
    return std::nullopt;
}

// Needs a process that has connected, as `at` throws otherwise. MSG_NOSIGNAL keeps a program that
// is already gone from ending the test with SIGPIPE.
void SaveSteps::proceed(pid_t process) {
    ::send(programs_.at(process).socket.get(), &kGoOn, 1, MSG_NOSIGNAL);
}

std::optional<SaveStepList> SaveSteps::letRun(pid_t process) {
    SaveStepList steps;
    while (const auto step = next(process)) {
        steps.push_back(*step);
        proceed(process);
    }
    if (!programs_.contains(process) || !programs_.at(process).ended)
        return std::nullopt;
    return steps;
}

std::optional<SaveStepList> SaveSteps::letSaveRun(pid_t process, const std::string& file) {
    SaveStepList steps;
    while (const auto step = next(process)) {
        steps.push_back(*step);
        proceed(process);
        // A save through a temporary file ends at "renamed", as its close bears the temporary
        // name. A file written in place ends at its own "close".
        if (step->file == file && (step->action == "renamed" || step->action == "close"))
            return steps;
    }
    return std::nullopt;
}

std::optional<SaveStepList> SaveSteps::killAfter(pid_t process, size_t count) {
    SaveStepList steps;
    for (size_t taken = 0; taken < count; ++taken) {
        const auto step = next(process);
        if (!step)
            return std::nullopt;
        steps.push_back(*step);
        proceed(process);
    }
    // The process has announced its next step and waits for an answer that it does not get, so
    // exactly `count` steps were taken. With a count of 0 it dies before its first.
    if (!next(process))
        return std::nullopt;
    ::kill(process, SIGKILL);
    return steps;
}

bool replaced(const SaveStepList& steps, const std::string& file) {
    return std::ranges::any_of(steps,
                               [&](const SaveStep& step) { return step.action == "rename" && step.file == file; });
}

std::string oldOrNew(const Bytes& contents, const Bytes& old, const Bytes& made) {
    return contents == old    ? "old"
           : contents == made ? "new"
                              : "neither, " + std::to_string(contents.size()) + " bytes";
}

std::string unsafeRename(const SaveStepList& steps) {
    struct State {
        bool synced = false;
        bool closed = false;
    };
    std::map<std::string, State> files;
    for (const SaveStep& step : steps) {
        // A rename is judged by the file that it moves. A new open or write clears both marks, so
        // open, write, sync, write, close, rename is reported as "before its sync".
        State& state = files[step.action == "rename" ? step.from : step.file];
        if (step.action == "open" || step.action == "write")
            state = {};
        else if (step.action == "sync")
            state.synced = true;
        else if (step.action == "close")
            state.closed = true;
        else if (step.action == "rename" && !(state.synced && state.closed)) {
            std::ostringstream fault;
            fault << step << (state.synced ? " before its close" : " before its sync");
            return fault.str();
        }
    }
    return "";
}

std::vector<size_t> killOrder(size_t count) {
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Four steps give 3, 0, 1, 2. The `min` keeps the iterator within an empty list when the count
    // is 0.
    std::rotate(order.begin(), order.end() - std::min<size_t>(count, 1), order.end());
    return order;
}

int countTemporaryFiles(const Path& folder) {
    std::error_code error;
    // A folder that cannot be opened gives an end iterator and so a count of 0, not an exception.
    return std::ranges::count_if(std::filesystem::directory_iterator(folder, error), [](const auto& entry) {
        const std::string name = entry.path().filename().native();
        return name.starts_with(kTemporaryPrefix) && name.ends_with(kTemporarySuffix);
    });
}
