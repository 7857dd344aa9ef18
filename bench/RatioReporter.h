#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench {

// Remembers each benchmark's time per iteration (the median when repeated)
// and prints the ratio of ours to the floor after the table: absolute times
// say little on a shared machine, a ratio measured side by side does.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, as the library's own reporter does.
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median
                || (run.run_type == Run::RT_Iteration && !medians_.count(run.run_name.function_name))) {
                times_[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
                if (median)
                    medians_.insert(run.run_name.function_name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // "what us, floor us: ratio R real time, C CPU time (target <= T)".
    void PrintRatio(
        const std::string& ours, const std::string& floor, const char* what, const char* target) const
    {
        const auto o = times_.find(ours);
        const auto f = times_.find(floor);
        if (o == times_.end() || f == times_.end())
            return;
        std::printf(
            "%s %.1f us, plain libjpeg floor %.1f us: ratio %.2f real time, %.2f CPU time (target <= %s)\n",
            what, o->second.real, f->second.real, o->second.real / f->second.real,
            o->second.cpu / f->second.cpu, target);
        std::fflush(stdout);
    }

private:
    struct Time {
        double real;
        double cpu;
    };
    std::map<std::string, Time> times_;
    std::set<std::string> medians_;
};

}  // namespace bench
