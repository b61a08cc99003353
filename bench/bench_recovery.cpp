// A step between questions on a test of 1,000 questions as the window's thread sees it: with the
// recovery copy that each step hands to its writer, beside the same step in a window whose copy
// another editor holds, which therefore writes none. The same pair for the command core alone.
#include "bench/benchdata.h"
#include "bench/floorreporter.h"
#include "editor/tform1.h"
#include "model/testmodel.h"
#include "platform/fileservices.h"
#include "platform/filewriting.h"
#include "platform/opendocumentwordprocessor.h"
#include "platform/picturehelper.h"
#include "platform/prompts.h"
#include "platform/qtsoundplayer.h"
#include "storage/testfile.h"
#include "workflow/navigation.h"
#include "workflow/questionform.h"
#include "workflow/questionrules.h"
#include "workflow/recoverycopy.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr std::uint16_t questionCount = 1000;

// The benchmarks' test of 1,000 questions without its sound and picture names, whose files no
// folder here holds: showing a question would stop at the message that says so.
TestModel largeTest()
{
    TestModel model = benchTest(questionCount).model;
    for (Vopros &question : model.Questions) {
        question.SoundFile.clear();
        question.PictureFile.clear();
    }
    return model;
}

// The user of the benchmark: opens the one test and says Yes; anything else stops the run.
class OpeningPrompts final : public Prompts
{
public:
    explicit OpeningPrompts(QString path) : m_path(std::move(path)) {}
    void notice(const QString &text) override { fail(text); }
    Answer question(const QString &) override { return Answer::Yes; }
    void error(const QString &text) override { fail(text); }
    QString openFile(const QString &, const QString &) override { return m_path; }
    QString openPicture(const QString &) override { return {}; }
    std::optional<QFont> chooseFont(const QFont &, int, int) override { return std::nullopt; }
    bool choosePrinter(QPrinter &) override { return false; }

private:
    [[noreturn]] static void fail(const QString &text)
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::exit(1);
    }
    QString m_path;
};

// The window on the large test, opened and switched to editing, on its middle question.
void windowStep(benchmark::State &state, bool copyHeldElsewhere)
{
    QTemporaryDir folder;
    const QString testFile = folder.filePath(u"Большой тест.kvz"_s);
    if (!WriteTestFile(testFile, largeTest()).ok) {
        state.SkipWithError("cannot write the test");
        return;
    }
    const Workflow::RecoveryFolder recoveryFolder(folder.filePath(u"state"_s));
    std::unique_ptr<QLockFile> otherEditor;
    if (copyHeldElsewhere)
        otherEditor = Workflow::lockRecoveryCopy(recoveryFolder.copyPath(folder.path()));

    OpeningPrompts prompts(testFile);
    QtFileServices files;
    PosixFileWriting fileWriting;
    Workflow::RecoveryCopy recovery(recoveryFolder, fileWriting);
    QtSoundPlayer soundPlayer;
    OpenDocumentWordProcessor wordProcessor;
    HelperPictureDecoder pictureDecoder;
    TForm1 form(
        {prompts, files, fileWriting, recovery, soundPlayer, wordProcessor, pictureDecoder});
    form.show();
    form.findChild<QAction *>(u"N3"_s)->trigger();
    auto *previous = form.findChild<QPushButton *>(u"BitBtn1"_s);
    auto *next = form.findChild<QPushButton *>(u"BitBtn2"_s);
    form.findChild<QPushButton *>(u"BitBtn3"_s)->click();
    for (int i = 0; i < questionCount / 2; ++i)
        next->click();
    QApplication::processEvents();

    for (auto _ : state) {
        next->click();
        previous->click();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    recovery.waitUntilWritten();
}

// The command core's step alone, with or without the recovery update it hands to its writer.
void coreStep(benchmark::State &state, bool withCopy)
{
    QTemporaryDir folder;
    TestModel model = largeTest();
    model.TestDir = folder.path();
    model.CurrentQuestion = questionCount / 2;
    PosixFileWriting fileWriting;
    Workflow::RecoveryCopy recovery(Workflow::RecoveryFolder(folder.filePath(u"state"_s)),
                                    fileWriting);
    Workflow::QuestionForm onScreen = Workflow::shownForm(model.current());
    const auto step = [&](auto move) {
        const std::uint16_t left = model.CurrentQuestion;
        benchmark::DoNotOptimize(Workflow::ValidateQuestion(onScreen));
        Workflow::StoreQuestion(onScreen, model);
        move();
        onScreen = Workflow::shownForm(model.current());
        if (withCopy)
            recovery.record(model, onScreen, model.criteria, {left, model.CurrentQuestion});
    };
    for (auto _ : state) {
        step([&] { benchmark::DoNotOptimize(Workflow::goToNextQuestion(model)); });
        step([&] { Workflow::goToPreviousQuestion(model); });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    recovery.waitUntilWritten();
}

void registerPair(const char *name, void (*run)(benchmark::State &, bool), bool argument)
{
    benchmark::RegisterBenchmark((std::string(name) + "/1000").c_str(), run, argument)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerPair("WindowStepCopy", windowStep, false);
    registerPair("WindowStep", windowStep, true);
    registerPair("CoreStepCopy", coreStep, true);
    registerPair("CoreStep", coreStep, false);
    return runBesideFloors(
        argc, argv,
        {{"WindowStepCopy", "WindowStep", 1.2,
          "the same next and previous clicks in a window whose copy another editor holds"},
         {"CoreStepCopy", "CoreStep", 0, "the command core's step without the recovery update"}});
}
