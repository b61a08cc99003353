/*
 * Carries tests out to Moodle XML and GIFT and brings quizzes in as new test folders. An export
 * loads the test, turns it into the neutral form of the exchange code, and writes the chosen
 * format to one output file. An import checks the target folder first, then reads the quiz, plans
 * the test from it, and writes the folder last. Refusals before that last step therefore leave
 * nothing on disk.
 */
#include "app/kvz/kvzexchange.h"

#include "app/kvz/kvzcommands.h"
#include "exchange/gift.h"
#include "exchange/moodlexml.h"
#include "exchange/quizfile.h"
#include "model/testmodel.h"
#include "platform/filereplacement.h"
#include "platform/filewriting.h"
#include "storage/foldername.h"
#include "storage/testfile.h"
#include "storage/testfileformat.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <optional>

namespace {

using namespace Qt::StringLiterals;

// The path is made absolute, so a test named without a folder gives the current directory.
QString folderOf(const QString &testPath)
{
    return QFileInfo(testPath).absolutePath();
}

// Replaced whole or not at all, as a test file is.
int writeOutput(const QString &outPath, const QByteArray &bytes, QIODevice &err)
{
    PosixFileWriting files;
    const FileResult written = replaceFile(outPath, bytes, files);
    if (!written.ok) {
        Kvz::say(err, outPath + u": "_s + written.error);
        return Kvz::Faulty;
    }
    return Kvz::Done;
}

// What stayed out and why, then the counts.
void reportImport(const Exchange::ImportPlan &plan, QIODevice &err)
{
    for (const Exchange::Skipped &skipped : plan.skipped)
        Kvz::say(err, u"skipped \"%1\": %2"_s.arg(skipped.name, skipped.reason));
    for (const QString &warning : plan.warnings)
        Kvz::say(err, warning);
    Kvz::say(err, u"%1 questions imported, %2 skipped, %3 embedded files left out"_s
                      .arg(plan.test.QuestionCount)
                      .arg(plan.skipped.size())
                      .arg(plan.filesLeftOut));
}

} // namespace

namespace Kvz {

int exportMoodle(const QString &testPath, const QString &outPath, QIODevice &err,
                 const Exchange::PngConverter &toPng)
{
    const std::optional<TestModel> test = Kvz::loadTest(testPath, err);
    if (!test)
        return Faulty;
    // The pictures go through toPng and travel inside the XML, so the folder of the test is passed
    // along with it.
    const Exchange::ExportResult exported =
        Exchange::testForExport(*test, folderOf(testPath), Exchange::Media::Embedded, toPng);
    for (const QString &warning : exported.warnings)
        say(err, warning);
    return writeOutput(outPath, Exchange::writeMoodleXml(exported.test), err);
}

int exportGift(const QString &testPath, const QString &outPath, QIODevice &err)
{
    const std::optional<TestModel> test = Kvz::loadTest(testPath, err);
    if (!test)
        return Faulty;
    // The media are named but not embedded, so no picture converter is passed.
    const Exchange::ExportResult exported =
        Exchange::testForExport(*test, folderOf(testPath), Exchange::Media::NamedOnly, {});
    const int exitCode = writeOutput(outPath, Exchange::writeGift(exported.test), err);
    // A question with both a picture and a sound adds 2. The sum is reported after a successful
    // write, as a failed one has its own complaint.
    int leftOut = 0;
    for (const Exchange::Question &question : exported.test.questions)
        leftOut += (question.picture ? 1 : 0) + (question.sound ? 1 : 0);
    if (exitCode == Done && leftOut > 0)
        say(err, u"%1 media files left out: GIFT has no place for files"_s.arg(leftOut));
    return exitCode;
}

int importQuiz(const QString &quizPath, const QString &folder, QIODevice &err,
               const Exchange::BitmapConverter &toBitmap)
{
    // cleanPath drops a trailing slash: "quiz/" would give an empty file name, while "quiz" gives
    // the name of the folder and of the test.
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    if (!isUsableFolderName(name)) {
        err.write(u"Непредвиденная ошибка. Невозможно создать папку с таким именем.\n"_s.toUtf8());
        return BadUsage;
    }
    // exists() follows links and is false for a link whose target is gone. isSymLink() catches
    // that case, so the name counts as taken.
    if (QFileInfo(folder).exists() || QFileInfo(folder).isSymLink()) {
        err.write(u"Не могу создать папку \"%1\". Она уже существует.\n"_s.arg(name).toUtf8());
        return Faulty;
    }
    QString reason;
    std::optional<QByteArray> quiz = Exchange::readQuizFile(quizPath, reason);
    if (!quiz) {
        say(err, quizPath + u": "_s + reason);
        return BadUsage;
    }
    Exchange::ImportPlan plan;
    {
        // The quiz and what was read from it go before the pictures are converted.
        const Exchange::ReadResult read = Exchange::looksLikeXml(*quiz)
                                              ? Exchange::readMoodleXml(*quiz)
                                              : Exchange::readGift(*quiz);
        // The result is still used after this, so it must not refer to the bytes of the quiz.
        quiz.reset();
        if (!read.error.isEmpty()) {
            say(err, quizPath + u": "_s + read.error);
            return BadUsage;
        }
        plan = Exchange::planImport(read, name + TestFileFormat::FileExtension);
    }
    // Stops before the folder is created. The report comes first, so the user sees why each
    // question was skipped.
    if (plan.test.QuestionCount == 0) {
        reportImport(plan, err);
        say(err, quizPath + u": no question to import"_s);
        return BadUsage;
    }
    const FileResult written = Exchange::writeImport(folder, name, plan, toBitmap);
    // Reported whether or not the writing succeeded; an error follows the report and decides the
    // exit code.
    reportImport(plan, err);
    if (!written.ok) {
        say(err, written.error);
        return Faulty;
    }
    return Done;
}

} // namespace Kvz
