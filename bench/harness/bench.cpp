#include "harness/bench.h"

#include "common/files.h"
#include "common/text.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <valgrind/callgrind.h>

namespace {

struct FastestRound : benchmark::BenchmarkReporter {
    double seconds = INFINITY;

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds = std::min(seconds, run.cpu_accumulated_time / static_cast<double>(run.iterations));
    }
};

// Sums the calls into the functions whose names match, from a profile written with whole names.
double callsInProfile(const Path& profile, const std::regex& callees) {
    std::istringstream lines(std::string(asText(readFile(profile).value_or(Bytes{}))));
    double total = 0;
    bool matching = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("cfn="))
            matching = std::regex_search(line, callees);
        else if (matching && line.starts_with("calls="))
            total += std::stod(line.substr(6));
    }
    return total;
}

constexpr const char* kCollectingFromStart = "TMB_BENCH_COLLECTING_FROM_START";

// Set in the process under Valgrind when it collects from its start, where a toggle would stop it.
bool collectingFromStart() {
    const char* value = std::getenv(kCollectingFromStart);
    return value && std::string_view(value) == "1";
}

// Runs the workload under Valgrind up to the end of step `step`, or to the start of step `-step`, and gives the host
// instructions that it counted: in that step alone, or from the start when `callees` are wanted too.
double runUnderValgrind(const std::string& workload, int step, const Path& profile, bool fromStart) {
    constexpr std::string_view kTotal = "Collected : ";
    const std::string output =
        runCommand(formatText("%s=%d valgrind --tool=callgrind --collect-atstart=%s --compress-strings=no "
                              "--callgrind-out-file=%s %s --count %s %d 2>&1",
                              kCollectingFromStart, fromStart, fromStart ? "yes" : "no", shellQuoted(profile),
                              shellQuoted(builtFile("tmb-bench")), shellQuoted(workload), step))
            .output;
    const size_t total = output.find(kTotal);
    return total == std::string::npos ? NAN : std::stod(output.substr(total + kTotal.size()));
}

// Valgrind counts calls even while it collects nothing, so calls are counted from the start, to the step's end and to
// its beginning, and the one is taken from the other.
Counts countUnderValgrind(const std::string& workload, int step, const std::string& callees) {
    if (callees.empty())
        return {.instructions = runUnderValgrind(workload, step, "/dev/null", false)};
    const ScratchFolder folder;
    const double toEnd = runUnderValgrind(workload, step, folder / "end", true);
    const double toStart = runUnderValgrind(workload, -step, folder / "start", true);
    const std::regex pattern(callees);
    return {.instructions = toEnd - toStart,
            .calls = callsInProfile(folder / "end", pattern) - callsInProfile(folder / "start", pattern)};
}

constexpr const char* kRow = "%-26s %-50s %10s  %s\n";

std::string figureText(double value) {
    return formatText(value >= 1000 || value == std::round(value) ? "%.0f" : "%.2f", value);
}

}  // namespace

double Bench::seconds(const Step& step) {
    if (countedStep_)
        return NAN;
    const auto loop = [&](benchmark::State& state) {
        while (state.KeepRunning())
            step();
    };
    benchmark::RegisterBenchmark(workload_.c_str(), loop)->MinTime(0.05)->Repetitions(7);
    FastestRound fastest;
    benchmark::RunSpecifiedBenchmarks(&fastest);
    benchmark::ClearRegisteredBenchmarks();
    return fastest.seconds;
}

double Bench::instructions(const Step& step, int calls) {
    return count(step, calls, {}).instructions;
}

Counts Bench::count(const Step& step, int calls, const std::string& callees) {
    if (++steps_ == -countedStep_)
        std::_Exit(0);
    const bool counting = steps_ == countedStep_;
    if (counting && !collectingFromStart())
        CALLGRIND_TOGGLE_COLLECT;
    for (int call = 0; call < calls; ++call)
        step();
    if (counting)
        std::_Exit(0);
    if (countedStep_)
        return {};
    const Counts counted = countUnderValgrind(workload_, steps_, callees);
    return {.instructions = counted.instructions / calls, .calls = counted.calls / calls};
}

void Bench::report(const std::string& what, double value, Target target) {
    if (countedStep_)
        return;
    std::string verdict;
    if (target.kind != Target::None) {
        const bool upper = target.kind == Target::AtMost;
        const bool met = upper ? value <= target.value : value >= target.value;
        verdict =
            formatText("%s %s%s", upper ? "at most" : "at least", figureText(target.value), met ? "" : "  MISSED");
    }
    std::printf(kRow, workload_.c_str(), what.c_str(), figureText(value).c_str(), verdict.c_str());
    std::fflush(stdout);
}

void printTableHeading() {
    std::printf(kRow, "workload", "figure", "value", "target");
    std::fflush(stdout);
}
