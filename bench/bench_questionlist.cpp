// Moving the first question of the largest test to its end beside removing it: a move is one
// pass over the questions, as a removal is, not a step-by-step shift.
#include "bench/benchdata.h"
#include "bench/floorreporter.h"
#include "storage/testfile.h"
#include "workflow/questionlist.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::uint16_t largest = 65535;

// The largest test as opening it leaves it, its texts in the test's arena.
std::unique_ptr<TestModel> openedTest()
{
    QByteArray bytes = benchTest(largest).file;
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    auto model = std::make_unique<TestModel>();
    if (readTestData(file, *model) != ReadOutcome::Read)
        return nullptr;
    model->CurrentQuestion = largest / 2;
    return model;
}

void moveFirstToEnd(benchmark::State &state)
{
    const std::unique_ptr<TestModel> model = openedTest();
    if (!model)
        return state.SkipWithError("the test did not read");
    for (auto _ : state) {
        benchmark::DoNotOptimize(Workflow::moveQuestion(*model, 1, largest));
        benchmark::ClobberMemory();
    }
}

// The removed question's texts are taken out before it goes and put back at the end after it,
// with the clock stopped; they stay in the arena, as those of the other questions do.
void removeFirst(benchmark::State &state)
{
    const std::unique_ptr<TestModel> model = openedTest();
    if (!model)
        return state.SkipWithError("the test did not read");
    for (auto _ : state) {
        state.PauseTiming();
        Vopros removed = std::move(model->Questions[1]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Workflow::removeListedQuestion(*model, 1));
        benchmark::ClobberMemory();
        state.PauseTiming();
        model->Questions.push_back(std::move(removed));
        ++model->QuestionCount;
        state.ResumeTiming();
    }
}

void registerRun(const char *name, void (*run)(benchmark::State &))
{
    benchmark::RegisterBenchmark((std::string(name) + "/65535").c_str(), run)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly();
}

} // namespace

int main(int argc, char *argv[])
{
    registerRun("MoveFirstToEnd", moveFirstToEnd);
    registerRun("RemoveFirst", removeFirst);
    return runBesideFloors(argc, argv,
                           {{"MoveFirstToEnd", "RemoveFirst", 1.2,
                             "removing the first question of the same opened test"}});
}
