// Finishing and saving the largest test (check the question on screen, store it, check every
// stored question, check the grading texts, write the file) beside writing the same bytes.
#include "bench/benchdata.h"
#include "bench/floorreporter.h"
#include "platform/fileservices.h"
#include "storage/testfile.h"
#include "workflow/finishing.h"
#include "workflow/questionform.h"
#include "workflow/questionrules.h"
#include "workflow/saving.h"

#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace Qt::StringLiterals;

constexpr std::uint16_t largest = 65535;

void finishAndSave(benchmark::State &state)
{
    // The test is cached and composed before the clock starts. The model is copied because storing
    // and saving work on it, while the cached one is const and shared.
    const BenchTest &test = benchTest(largest);
    TestModel model = test.model;
    // Questions are numbered from 1, so the last one sits at index 65535 of 65536 entries.
    model.CurrentQuestion = largest;
    model.TestDir = benchFolder().path();
    model.TestFile = benchFolder().filePath(u"finish-and-save.kvz"_s);
    const Criteria criteria = model.criteria;
    QtFileServices folders;
    for (auto _ : state) {
        // The form is filled afresh from the model in each pass and stored back unedited, so every
        // pass has the same work. A failed check or save ends the run with an error instead of a
        // time.
        const Workflow::QuestionForm onScreen = Workflow::shownForm(model.current());
        if (!Workflow::ValidateQuestion(onScreen).valid)
            return state.SkipWithError("the last question is not valid");
        Workflow::StoreQuestion(onScreen, model);
        if (Workflow::firstBadlyFilledQuestion(model))
            return state.SkipWithError("a stored question is badly filled");
        if (Workflow::saveTest(folders, model, criteria).result !=
            Workflow::SaveOutcome::Result::Saved)
            return state.SkipWithError("the save failed");
    }
    // Both benchmarks count the size of the composed file, so their byte rates compare directly.
    state.SetBytesProcessed(state.iterations() * test.file.size());
}

// A save is on disk before it replaces the old test, so its floor waits for the disk too.
void writeSyncedFloor(benchmark::State &state)
{
    const BenchTest &test = benchTest(largest);
    // A file of its own, apart from the test that the other benchmark saves.
    const QString path = benchFolder().filePath(u"write-synced-floor.kvz"_s);
    for (auto _ : state) {
        if (!writeSynced(path, test.file))
            return state.SkipWithError("writing the file to disk failed");
    }
    state.SetBytesProcessed(state.iterations() * test.file.size());
}

void registerRun(const char *name, void (*run)(benchmark::State &))
{
    // The suffix belongs to the registered name only; the table in main names both runs without
    // it.
    measureFileWork(benchmark::RegisterBenchmark((std::string(name) + "/65535").c_str(), run));
}

} // namespace

int main(int argc, char *argv[])
{
    // Checked before anything is registered, since both runs write into this folder.
    if (!benchFolder().isValid()) {
        std::fputs("bench_saving: no temporary folder\n", stderr);
        return EXIT_FAILURE;
    }
    registerRun("FinishAndSave", finishAndSave);
    registerRun("WriteSyncedFloor", writeSyncedFloor);

    return runBesideFloors(argc, argv,
                           {{"FinishAndSave", "WriteSyncedFloor", 2,
                             "the same bytes written to a file and flushed to disk (fdatasync)"}});
}
