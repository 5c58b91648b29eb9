// tmb-bench [WORD]: runs every workload whose name holds the word, and prints the table of figures.
#include "harness/bench.h"
#include "headless/headless_host.h"

#include <cstdio>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Workloads are built before main, in no fixed order between source files, so the map is made at
// its first use and not as a plain global.
std::map<std::string, Workload>& workloads() {
    static std::map<std::string, Workload> byName;
    return byName;
}

void run(const Workload& workload, int countedStep) {
    resetHeadlessHost();
    Bench bench(workload.name, countedStep);
    workload.run(bench);
}

bool runInOwnProcess(const Workload& workload) {
    const pid_t child = fork();
    if (child == 0) {
        run(workload, 0);
        // Leaving here keeps the child from going on with the loop in main.
        std::exit(0);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

Workload::Workload(std::string name, std::function<void(Bench&)> run) : name(std::move(name)), run(std::move(run)) {
    // The parameter has been moved from, so the member is named through this. The map stores a
    // copy, and a second workload of the same name is not added.
    workloads().emplace(this->name, *this);
}

int main(int argc, char** argv) {
    const std::string word = argc > 1 ? argv[1] : "";
    if (word == "--count" && argc == 4) {
        run(workloads().at(argv[2]), std::stoi(argv[3]));
        return 0;
    }

    printTableHeading();
    int status = 0;
    for (const auto& [name, workload] : workloads()) {
        // An empty word is found in every name, so without an argument the whole list runs.
        if (name.find(word) != std::string::npos && !runInOwnProcess(workload)) {
            std::fprintf(stderr, "%s failed\n", name.c_str());
            status = 1;
        }
    }
    return status;
}
