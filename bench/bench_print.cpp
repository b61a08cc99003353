// A whole-test print of 1,000 questions, a photograph on every third, composed and written as the
// document the word processor opens, beside writing the same photographs' bytes into one file.
#include "bench/benchdata.h"
#include "bench/benchphoto.h"
#include "bench/floorreporter.h"
#include "model/criteria.h"
#include "platform/cp1251.h"
#include "platform/opendocumentwordprocessor.h"
#include "print/printdocuments.h"
#include "print/sendtoword.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace Qt::StringLiterals;

constexpr std::uint16_t questionCount = 1000;
// A photograph as a teacher's camera or phone gives it after the usual "smaller for e-mail", and
// no finer than the page prints it: it goes into the document as its own bytes.
constexpr QSize photoSize{1600, 1200};

QString testFolder()
{
    return benchFolder().filePath(u"photos"_s);
}

QByteArray &photoBytes()
{
    static QByteArray bytes;
    return bytes;
}

QByteArray makePhoto()
{
    const QImage photo = noisyPhoto(photoSize, 16, 7);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 90);
    return bytes;
}

// Every picture the test names, as a file of the test folder; how many there are.
int writePhotos(const TestModel &model)
{
    photoBytes() = makePhoto();
    QDir().mkpath(testFolder());
    int photos = 0;
    for (int i = 1; i <= model.QuestionCount; ++i) {
        const std::string &name = model.Questions.at(std::size_t(i)).PictureFile;
        if (name.empty())
            continue;
        QFile file(QDir(testFolder()).filePath(Cp1251::toUnicode(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(photoBytes()) != photoBytes().size())
            return -1;
        ++photos;
    }
    return photos;
}

// A stand-in for LibreOffice that starts and ends at once, found on a PATH of its own.
bool installQuietProgram()
{
    const QString bin = benchFolder().filePath(u"bin"_s);
    QDir().mkpath(bin);
    QFile script(QDir(bin).filePath(u"soffice"_s));
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\n:\n") < 0)
        return false;
    script.close();
    qputenv("PATH", QFile::encodeName(bin));
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void removeDocuments(const QString &folder)
{
    QDir documents(folder);
    for (const QString &name : documents.entryList({u"*.odt"_s}, QDir::Files))
        documents.remove(name);
}

void printWholeTest(benchmark::State &state, const int *photos)
{
    const BenchTest &test = benchTest(questionCount);
    const QString documents = benchFolder().filePath(u"prints"_s);
    const Criteria criteria{"900", "700", "500", "1"};
    for (auto _ : state) {
        OpenDocumentWordProcessor word(documents);
        const std::optional<QString> failure = SendToWord(
            word, [&] { return wholeTestDocument(test.model, criteria, testFolder(), {}, true); });
        if (failure)
            return state.SkipWithError(failure->toLocal8Bit().constData());
        state.PauseTiming();
        removeDocuments(documents);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * *photos * photoBytes().size());
}

// The least a print with these photographs must do: put their bytes into one file. A new file, as
// each print writes one, and neither synced: truncating one that holds them would make ext4 start
// writing it out on close.
void writePhotoBytesFloor(benchmark::State &state, const int *photos)
{
    const QString path = benchFolder().filePath(u"photos-floor.bin"_s);
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return state.SkipWithError("the floor's file did not open");
        for (int i = 0; i < *photos; ++i) {
            if (file.write(photoBytes()) != photoBytes().size())
                return state.SkipWithError("writing the floor's file failed");
        }
        file.close();
        state.PauseTiming();
        file.remove();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * *photos * photoBytes().size());
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!benchFolder().isValid() || !installQuietProgram()) {
        std::fputs("bench_print: no temporary folder\n", stderr);
        return EXIT_FAILURE;
    }
    static const int photos = writePhotos(benchTest(questionCount).model);
    if (photos <= 0) {
        std::fputs("bench_print: the photographs could not be written\n", stderr);
        return EXIT_FAILURE;
    }
    const std::string suffix = "/" + std::to_string(questionCount);
    measureFileWork(
        benchmark::RegisterBenchmark(("PrintWholeTest" + suffix).c_str(), printWholeTest, &photos));
    measureFileWork(benchmark::RegisterBenchmark(("WritePhotoBytesFloor" + suffix).c_str(),
                                                 writePhotoBytesFloor, &photos));
    std::printf("%d questions, %d photographs of %d x %d, %lld KiB each\n", int(questionCount),
                photos, photoSize.width(), photoSize.height(),
                static_cast<long long>(photoBytes().size() / 1024));
    return runBesideFloors(argc, argv,
                           {{"PrintWholeTest", "WritePhotoBytesFloor", 3,
                             "the same photographs' bytes written into one file"}});
}
