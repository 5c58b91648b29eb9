#include "harness/bench.h"

#include "common/text.h"
#include "support/tools.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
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

double countUnderValgrind(const std::string& workload, int step) {
    constexpr std::string_view kTotal = "Collected : ";
    const std::string output =
        runCommand(formatText("valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/dev/null "
                              "%s --count %s %d 2>&1",
                              shellQuoted(builtFile("tmb-bench")), shellQuoted(workload), step))
            .output;
    const size_t total = output.find(kTotal);
    return total == std::string::npos ? NAN : std::stod(output.substr(total + kTotal.size()));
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
    const bool counting = ++steps_ == countedStep_;
    if (counting)
        CALLGRIND_TOGGLE_COLLECT;
    for (int call = 0; call < calls; ++call)
        step();
    if (counting)
        std::_Exit(0);
    return countedStep_ ? NAN : countUnderValgrind(workload_, steps_) / calls;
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
