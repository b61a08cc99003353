/*
 * Loads a test for a pupil's attempt. A folder is first resolved to its test file, the file is
 * read into a model, and the time limit, the grading and the hash are derived from it. Whichever
 * step fails, the caller gets no test but a message to show.
 */
#include "runner/loadedtest.h"

#include "platform/cp1251.h"
#include "platform/regularfile.h"
#include "platform/sha256.h"
#include "storage/readoutcome.h"
#include "storage/testfile.h"
#include "storage/testfileformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The test file of a folder, or an empty string with the reason in message.
QString testFileOfFolder(const QString &folder, QString &message)
{
    const QDir dir(folder);
    // For a folder "Algebra" this is "Algebra.kvz", which wins however many other tests lie beside
    // it.
    const QString named = dir.dirName() + TestFileFormat::FileExtension;
    if (QFileInfo(dir.filePath(named)).isFile())
        return dir.filePath(named);
    const QStringList tests =
        dir.entryList({u"*"_s + TestFileFormat::FileExtension}, QDir::Files | QDir::Readable);
    // With several candidates nothing is guessed; the user has to name one.
    if (tests.size() == 1)
        return dir.filePath(tests.front());
    message = tests.isEmpty()
                  ? u"В папке «%1» нет файла теста (*.kvz)."_s.arg(QDir::toNativeSeparators(folder))
                  : u"В папке «%1» несколько файлов тестов: укажите нужный."_s.arg(
                        QDir::toNativeSeparators(folder));
    return {};
}

// Hashes the file's bytes as stored, not the model. An empty result means that the file could not
// be opened or read, and loadTest then refuses the test.
QByteArray sha256Of(const QString &path)
{
    QFile file;
    QString reason;
    if (openRegularFile(file, path, TestFileFormat::MaxFileSize, reason) !=
        RegularFileOpening::Opened)
        return {};
    return sha256Hex(file);
}

} // namespace

QString LoadedTest::title() const
{
    return Cp1251::toUnicode(model.TestName);
}

QString LoadedTest::fileName() const
{
    return QFileInfo(model.TestFile).fileName();
}

LoadedTest loadedTestOf(TestModel model)
{
    LoadedTest test;
    // The parameter is empty of its content from here on, so the criteria below are read from
    // test.model.
    test.model = std::move(model);
    test.timeLimit = timeLimitFromText(test.model.criteria.Time);
    test.grading = gradingSchemeFrom(test.model.criteria);
    return test;
}

LoadOutcome loadTest(const QString &path)
{
    // Made absolute first, so that the folder kept in the model does not depend on the working
    // directory.
    QString filePath = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(filePath).isDir()) {
        QString message;
        filePath = testFileOfFolder(filePath, message);
        if (filePath.isEmpty())
            return {std::nullopt, message};
    }
    TestModel model;
    const ReadResult read = ReadTestFile(filePath, model);
    if (!read.isRead())
        return {std::nullopt, readOutcomeMessage(read.outcome)};
    // LoadedTest::folder() returns this, and the pictures, the sounds and the check of the results
    // folder rely on it.
    model.TestDir = QFileInfo(filePath).absolutePath();
    LoadedTest test = loadedTestOf(std::move(model));
    test.sha256 = sha256Of(filePath);
    if (test.sha256.isEmpty())
        return {std::nullopt, readOutcomeMessage(ReadOutcome::Faulty)};
    return {std::move(test), {}};
}
