/*
 * Gathers one time per benchmark while the library reports its runs, then prints each operation's
 * time as a multiple of its floor's. ReportRuns fills three maps under the same names, and
 * Finalize joins operation to floor by the text after the slash, so both must be registered with
 * the same arguments. runBesideFloors ties this together: the flags are parsed first, then the
 * library drives the reporter and calls Finalize after the last run.
 */
#include "bench/floorreporter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unistd.h>

namespace {

// Takes all that follows the first slash: "ReadTestFile/1000" gives "1000", and a name without a
// slash gives an empty string.
std::string argumentOf(const std::string &name)
{
    const auto slash = name.find('/');
    return slash == std::string::npos ? std::string() : name.substr(slash + 1);
}

std::string familyOf(const std::string &name)
{
    return name.substr(0, name.find('/'));
}

const char *verdict(double ratio, double goal)
{
    if (goal <= 0)
        return "";
    return ratio <= goal ? "met" : "MISSED";
}

} // namespace

void FloorReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // Failed runs and aggregates other than the median, such as the mean, are left out. The
        // first single run is stored and stands until a median overwrites it.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median))
            continue;
        // The name as registered, without the "/real_time" that the library appends.
        const std::string name = run.run_name.function_name;
        // With repetitions, the median stands for the benchmark: writing to disk is noisy.
        if (!median && m_seconds.count(name))
            continue;
        // Adjusted times come in the run's own unit. Dividing brings them all to seconds, so 2.5
        // ms is stored as 2.5 / 1000 = 0.0025 and benchmarks with different units can be compared.
        const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        m_seconds[name] = run.GetAdjustedRealTime() / unit;
        m_cpuSeconds[name] = run.GetAdjustedCPUTime() / unit;
        m_counters[name] = run.counters;
    }
}

void FloorReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::FILE *out = stdout;
    std::fprintf(out, "\n%-18s %-16s %9s %10s %10s %8s %6s\n", "operation", "floor", "questions",
                 "time ms", "floor ms", "ratio", "goal");
    for (const Pair &pair : m_pairs) {
        // Holds each size once, in text order: "1000" comes before "200".
        std::set<std::string> sizes;
        for (const auto &[name, seconds] : m_seconds) {
            if (familyOf(name) == pair.operation)
                sizes.insert(argumentOf(name));
        }
        for (const std::string &size : sizes) {
            const std::map<std::string, double> &times = pair.cpu ? m_cpuSeconds : m_seconds;
            const auto operation = times.find(pair.operation + '/' + size);
            const auto floor = times.find(pair.floor + '/' + size);
            if (floor == times.end())
                continue;
            // An operation of 3 ms over a floor of 2 ms gives 1.50x, which meets a goal of 2; a
            // ratio equal to the goal also counts as met.
            const double ratio = operation->second / floor->second;
            char goal[16] = "info";
            if (pair.goal > 0)
                std::snprintf(goal, sizeof goal, "<=%gx", pair.goal);
            std::fprintf(out, "%-18s %-16s %9s %10.3f %10.3f %7.2fx %6s %s\n",
                         (pair.operation + (pair.cpu ? " cpu" : "")).c_str(), pair.floor.c_str(),
                         size.c_str(), operation->second * 1e3, floor->second * 1e3, ratio, goal,
                         verdict(ratio, pair.goal));
        }
    }

    // Several pairs may share a floor; the first one that has a text explains it, once.
    std::set<std::string> explained;
    for (const Pair &pair : m_pairs) {
        if (!pair.about.empty() && explained.insert(pair.floor).second)
            std::fprintf(out, "  %-17s %s\n", pair.floor.c_str(), pair.about.c_str());
    }

    const bool anyHeap = std::any_of(m_counters.begin(), m_counters.end(), [](const auto &entry) {
        return entry.second.count("peak_heap_bytes") != 0;
    });
    if (!anyHeap) {
        std::fflush(out);
        return;
    }
    std::fprintf(out, "\n%-14s %9s %10s %10s %10s %8s %6s\n", "heap", "questions", "file KiB",
                 "peak KiB", "held KiB", "peak/file", "goal");
    for (const auto &[name, counters] : m_counters) {
        const auto file = counters.find("file_bytes");
        const auto peak = counters.find("peak_heap_bytes");
        // The ratio needs both counters, while a missing held count is merely printed as 0.
        if (file == counters.end() || peak == counters.end())
            continue;
        const auto held = counters.find("held_heap_bytes");
        const double ratio = peak->second.value / file->second.value;
        // The goal is for a large test; a small one is all fixed buffers.
        const bool large = file->second.value >= 1024 * 1024;
        std::fprintf(out, "%-14s %9s %10.0f %10.0f %10.0f %8.2fx %6s %s\n", familyOf(name).c_str(),
                     argumentOf(name).c_str(), file->second.value / 1024, peak->second.value / 1024,
                     held == counters.end() ? 0.0 : held->second.value / 1024, ratio,
                     large ? "<=2x" : "-", large ? verdict(ratio, 2) : "");
    }
    std::fflush(out);
}

void initializeInterleaved(int &argc, char *argv[])
{
    // Given first, so that the same flag on the command line still wins.
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    static std::vector<char *> arguments;
    arguments.assign(argv, argv + argc);
    // The flag goes behind the program name, which the parser skips.
    arguments.insert(arguments.begin() + (argc > 0 ? 1 : 0), interleaved);
    arguments.push_back(nullptr);
    int count = argc + 1;
    benchmark::Initialize(&count, arguments.data());
    // Initialize takes out the flags it knows, the inserted one among them, so what is left fits
    // back into the caller's argv with room for the closing null.
    argc = count;
    std::copy(arguments.begin(), arguments.begin() + count, argv);
    argv[count] = nullptr;
}

int runBesideFloors(int &argc, char *argv[], std::vector<FloorReporter::Pair> pairs)
{
    initializeInterleaved(argc, argv);
    // An unknown flag ends the program before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    // Colour codes are kept out of output that goes to a file or a pipe.
    FloorReporter reporter(std::move(pairs), isatty(STDOUT_FILENO)
                                                 ? benchmark::ConsoleReporter::OO_Color
                                                 : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
