// Opening the largest test in the editor (the open command's handler, until question 1 is shown)
// beside the read floor in the same process: the file in 64 KiB pieces through one buffer,
// unscrambled eight bytes at a time.
#include "bench/benchdata.h"
#include "bench/floorreporter.h"
#include "editor/tform1.h"
#include "platform/fileservices.h"
#include "platform/filewriting.h"
#include "platform/opendocumentwordprocessor.h"
#include "platform/picturehelper.h"
#include "platform/prompts.h"
#include "platform/qtsoundplayer.h"
#include "storage/testfile.h"
#include "storage/testfileformat.h"
#include "workflow/recoverycopy.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// Times the editor's open action, from its trigger until the handler returns, against a bare loop
// that reads and unscrambles the same file. main makes that file through testPath() before it
// registers either benchmark, so writing it falls in neither figure. OpeningPrompts answers the
// editor's dialogs and records its messages, which lets a failed opening end the run instead of
// passing as a fast one.
constexpr std::uint16_t largest = 65535;

// The user's part in opening: yes, the work may go, and this file.
class OpeningPrompts final : public Prompts
{
public:
    QString path;
    // Holds the last notice or error. It is not cleared between iterations, because the first
    // message already ends the benchmark.
    QString unexpected;

    void notice(const QString &text) override { unexpected = text; }
    Answer question(const QString &) override { return Answer::Yes; }
    void error(const QString &text) override { unexpected = text; }
    QString openFile(const QString &, const QString &) override { return path; }
    QString openPicture(const QString &) override { return {}; }
    std::optional<QFont> chooseFont(const QFont &, int, int) override { return std::nullopt; }
    bool choosePrinter(QPrinter &) override { return false; }
};

QString testPath()
{
    // The lambda runs on the first call only, and later calls return the stored path. If writing
    // fails the path stays empty, which main checks for.
    static const QString path = [] {
        const QString made = benchFolder().filePath(u"open.kvz"_s);
        return WriteTestFile(made, benchTest(largest).model).ok ? made : QString();
    }();
    return path;
}

void openInEditor(benchmark::State &state)
{
    OpeningPrompts prompts;
    prompts.path = testPath();
    QtFileServices files;
    PosixFileWriting fileWriting;
    // The editor's own copy of the test in progress, in a folder of the benchmark's.
    Workflow::RecoveryCopy recovery(Workflow::RecoveryFolder(benchFolder().filePath(u"state"_s)),
                                    fileWriting);
    QtSoundPlayer soundPlayer;
    OpenDocumentWordProcessor wordProcessor;
    HelperPictureDecoder pictureDecoder;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration opens into a fresh form, built while the clock is stopped, so that
        // neither its construction nor an already loaded test affects the figure.
        auto form = std::make_unique<TForm1>(EditorServices{
            prompts, files, fileWriting, recovery, soundPlayer, wordProcessor, pictureDecoder});
        auto *open = form->findChild<QAction *>(u"N3"_s);
        state.ResumeTiming();
        open->trigger();
        state.PauseTiming();
        const auto *text = form->findChild<QPlainTextEdit *>(u"Memo1"_s);
        if (!prompts.unexpected.isEmpty() || !text || text->toPlainText().isEmpty())
            return state.SkipWithError("the test did not open at its first question");
        // Destroyed before the clock resumes, so that tearing down a form with the largest test is
        // not counted.
        form.reset();
        state.ResumeTiming();
    }
}

void readFloor(benchmark::State &state)
{
    const QByteArray name = QFile::encodeName(testPath());
    std::vector<char> piece(64 * 1024);
    for (auto _ : state) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return state.SkipWithError("reading the file failed");
        ssize_t got = 0;
        while ((got = ::read(fd, piece.data(), piece.size())) > 0) {
            // Unscrambles in place, and only the bytes just read: a file of 150,000 bytes could
            // come as 65,536, 65,536 and 18,928, and the rest of the buffer would still hold the
            // previous piece.
            TestFileFormat::scrambleInto(piece.data(), static_cast<std::size_t>(got), piece.data());
            benchmark::DoNotOptimize(piece.data());
        }
        ::close(fd);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before QApplication, whose constructor picks the platform plugin; set later, it
    // would have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!benchFolder().isValid() || testPath().isEmpty())
        return EXIT_FAILURE;
    measureFileWork(benchmark::RegisterBenchmark("OpenInEditor/65535", openInEditor));
    measureFileWork(benchmark::RegisterBenchmark("ReadFloor/65535", readFloor));
    return runBesideFloors(argc, argv,
                           {{"OpenInEditor", "ReadFloor", 2.5,
                             "the same file in 64 KiB pieces into one buffer, XORed eight bytes at "
                             "a time"}});
}
