// The test-running program on the largest test: starting up to the first question beside reading
// the test file alone, and a step to the next question beside the same step on a test of ten.
#include "bench/benchdata.h"
#include "bench/floorreporter.h"
#include "platform/clock.h"
#include "runner/loadedtest.h"
#include "runner/session.h"
#include "runner/shownquestion.h"
#include "storage/testfile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using namespace Qt::StringLiterals;

constexpr std::uint16_t largest = 65535;

QString savedTest(std::uint16_t questionCount)
{
    const QString path = benchFolder().filePath(u"run-%1.kvz"_s.arg(questionCount));
    return WriteTestFile(path, benchTest(questionCount).model).ok ? path : QString();
}

// What kvizory-run does before the pupil sees question 1: the test read and hashed, the attempt
// begun and the question made ready to show. The window around it costs the same for any test.
void startToFirstQuestion(benchmark::State &state)
{
    const QString path = savedTest(largest);
    const SystemClock clock;
    std::optional<LoadOutcome> loaded;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
        loaded = loadTest(path);
        if (!loaded->test)
            return state.SkipWithError("loadTest failed");
        Session session(*loaded->test, clock);
        session.begin(u"Иванов"_s, u"5А"_s);
        const ShownQuestion first = ShowQuestion(session.currentQuestion(), loaded->test->folder());
        benchmark::DoNotOptimize(first.text.data());
    }
}

void readTestFile(benchmark::State &state)
{
    const QString path = savedTest(largest);
    std::optional<TestModel> read;
    for (auto _ : state) {
        state.PauseTiming();
        read.emplace();
        state.ResumeTiming();
        if (!ReadTestFile(path, *read).isRead())
            return state.SkipWithError("ReadTestFile failed");
        benchmark::DoNotOptimize(read->Questions.data());
    }
}

// Nine steps on from question 1: the answer kept and graded, the next question made ready.
constexpr int stepsPerIteration = 9;

void nextQuestion(benchmark::State &state, std::uint16_t questionCount)
{
    const LoadedTest test = loadedTestOf(benchTest(questionCount).model);
    const SystemClock clock;
    const Ticks ticked{true, false, true, false, false};
    std::optional<Session> session;
    for (auto _ : state) {
        state.PauseTiming();
        session.emplace(test, clock);
        session->begin(u"Иванов"_s, u"5А"_s);
        state.ResumeTiming();
        for (int step = 0; step < stepsPerIteration; ++step) {
            session->answer(ticked);
            const ShownQuestion next = ShowQuestion(session->currentQuestion(), test.folder());
            benchmark::DoNotOptimize(next.text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * stepsPerIteration);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!benchFolder().isValid()) {
        std::fputs("bench_run: no temporary folder\n", stderr);
        return EXIT_FAILURE;
    }
    measureFileWork(
        benchmark::RegisterBenchmark("StartToFirstQuestion/65535", startToFirstQuestion));
    measureFileWork(benchmark::RegisterBenchmark("ReadTestFile/65535", readTestFile));
    benchmark::RegisterBenchmark("StepOn65535Questions/step", nextQuestion, largest)
        ->Repetitions(9)
        ->ReportAggregatesOnly();
    benchmark::RegisterBenchmark("StepOn10Questions/step", nextQuestion, std::uint16_t{10})
        ->Repetitions(9)
        ->ReportAggregatesOnly();

    return runBesideFloors(
        argc, argv,
        {{"StartToFirstQuestion", "ReadTestFile", 0,
          "the same test file read by ReadTestFile alone, as the editor opens it"},
         {"StepOn65535Questions", "StepOn10Questions", 0,
          "the same step on a test of ten questions"}});
}
