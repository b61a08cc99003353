#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, followed by a table that sets each operation beside its floor: the least
// work that handles the same bytes.
class FloorReporter final : public benchmark::ConsoleReporter
{
public:
    struct Pair
    {
        std::string operation;
        std::string floor;
        // 0: no goal, reported for information.
        double goal = 0;
        // What the floor does, for the legend under the table.
        std::string about;
        // Compares the processor time of both instead of the time that passed.
        bool cpu = false;
    };

    FloorReporter(std::vector<Pair> pairs, OutputOptions options)
        : ConsoleReporter(options), m_pairs(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    std::vector<Pair> m_pairs;
    // Per benchmark name ("ReadTestFile/1000"): seconds per iteration and its counters.
    std::map<std::string, double> m_seconds;
    std::map<std::string, double> m_cpuSeconds;
    std::map<std::string, benchmark::UserCounters> m_counters;
};

// benchmark::Initialize with the repetitions of all benchmarks run in random interleaved order,
// so that a floor and its operation share the machine's slow and fast moments alike.
void initializeInterleaved(int &argc, char *argv[]);

// Runs the benchmarks registered so far with the arguments given and reports each operation
// beside its floor; what main returns.
int runBesideFloors(int &argc, char *argv[], std::vector<FloorReporter::Pair> pairs);
