// A workload sets a machine up, measures it, and reports figures beside their targets:
//
//     const Workload kDemo("advance/demo", [](Bench& bench) {
//         startDemo();
//         bench.report("host instructions a frame", bench.instructions(runFrame, 10), atMost(3e6));
//         bench.report("times real time", kFrameSeconds / bench.seconds(runFrame), atLeast(40));
//     });
//
// Each workload runs in a process of its own, on a fresh headless host.
#pragma once

#include <cmath>
#include <functional>
#include <string>

// Both handhelds show 59.73 frames a second.
constexpr double kFrameSeconds = 280896.0 / 16777216;

struct Target {
    enum { None, AtMost, AtLeast } kind = None;
    double value = 0;
};

constexpr Target atMost(double value) {
    return {Target::AtMost, value};
}

constexpr Target atLeast(double value) {
    return {Target::AtLeast, value};
}

struct Counts {
    double instructions = NAN;
    double calls = NAN;
};

class Bench {
public:
    using Step = std::function<void()>;

    // `countedStep` says which call of `instructions` to count, in the process that runs under Valgrind; a negative one
    // ends the process where that step would begin.
    explicit Bench(std::string workload, int countedStep = 0)
        : workload_(std::move(workload)), countedStep_(countedStep) {}

    // The processor time of one call of `step`, in the fastest of several rounds.
    double seconds(const Step& step);

    // The host instructions of one call of `step`, averaged over `calls`. The workload is run again under Valgrind up
    // to this point, leaving out what `seconds` ran: count first and time afterwards.
    double instructions(const Step& step, int calls = 1);

    // The same, together with the calls that `step` makes to functions whose names match the regular expression
    // `callees`.
    Counts count(const Step& step, int calls, const std::string& callees);

    void report(const std::string& what, double value, Target target = {});

private:
    std::string workload_;
    int countedStep_;
    int steps_ = 0;
};

void printTableHeading();

struct Workload {
    Workload(std::string name, std::function<void(Bench&)> run);

    std::string name;
    std::function<void(Bench&)> run;
};
