/*
 * Turns a list of arguments into one command and its exit code. The dispatcher matches the
 * command's name together with the number of arguments, and whatever matches nothing gets the
 * usage line. Results go to one device and complaints to the other, so the two do not mix.
 * Commands that read a test share one loader, which has already explained a failure when it
 * returns nothing. Packing goes the other way: it reads the JSON, checks that a test file can hold
 * it, and then writes.
 */
#include "app/kvz/kvzcommands.h"

#include "app/kvz/kvzexchange.h"
#include "app/kvz/kvzjson.h"
#include "app/kvz/kvzjsonreader.h"
#include "app/kvz/kvzjsonwriter.h"
#include "app/kvz/kvzpictures.h"
#include "app/kvz/kvzresults.h"
#include "model/testmodel.h"
#include "platform/cp1251.h"
#include "platform/filereplacement.h"
#include "platform/regularfile.h"
#include "storage/testfile.h"

#include <QFile>
#include <QIODevice>

#include <optional>

namespace {

using namespace Qt::StringLiterals;

const QString usage =
    u"usage: kvizory-kvz dump FILE | pack JSON OUT | stat FILE | export-moodle FILE OUT.xml | export-gift FILE OUT.gift | import QUIZ FOLDER | results DIR [OUT.csv]"_s;
const QString standardOutput = u"standard output"_s;

// Far above the JSON of the largest test the editor can make.
constexpr qint64 maxJsonSize = qint64{512} * 1024 * 1024;

// A short write counts as a failure just as an error does: both a smaller count and -1 differ from
// the size.
bool writeAll(QIODevice &device, const QByteArray &bytes)
{
    return device.write(bytes) == bytes.size();
}

void writeLine(QIODevice &device, const QString &line)
{
    // The result is passed over: a message that cannot be written does not change the exit code.
    writeAll(device, (line + u'\n').toUtf8());
}

void complain(QIODevice &err, const QString &about, const QString &reason)
{
    Kvz::say(err, about + u": "_s + reason);
}

// A dump that does not reach its reader must not pass for a dump.
int written(bool ok, QIODevice &out, QIODevice &err)
{
    if (ok)
        return Kvz::Done;
    complain(err, standardOutput, out.errorString());
    return Kvz::Faulty;
}

// Line breaks of a text as blanks, so that it stays on its line.
QString oneLine(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

namespace Kvz {

void say(QIODevice &err, const QString &line)
{
    writeLine(err, u"kvizory-kvz: "_s + line);
}

// Says why on err when the editor would refuse to open the test.
std::optional<TestModel> loadTest(const QString &testPath, QIODevice &err)
{
    TestModel test;
    const ReadResult read = ReadTestFile(testPath, test);
    if (read.isRead())
        return test;
    // An outcome without a reason has a message of its own, written without the tool's name or the
    // path.
    if (read.reason.isEmpty())
        writeLine(err, readOutcomeMessage(read.outcome));
    else
        complain(err, testPath, read.reason);
    return std::nullopt;
}

int run(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    // An empty list gives an empty command here, which matches nothing and ends at the usage line.
    const QString command = arguments.value(0);
    if (command == u"dump" && arguments.size() == 2)
        return dump(arguments[1], out, err);
    // An empty output path is refused before any file is touched.
    if (command == u"pack" && arguments.size() == 3 && !arguments[2].isEmpty())
        return pack(arguments[1], arguments[2], err);
    if (command == u"stat" && arguments.size() == 2)
        return stat(arguments[1], out, err);
    if (command == u"export-moodle" && arguments.size() == 3 && !arguments[2].isEmpty())
        return exportMoodle(arguments[1], arguments[2], err, pictureAsPng);
    if (command == u"export-gift" && arguments.size() == 3 && !arguments[2].isEmpty())
        return exportGift(arguments[1], arguments[2], err);
    if (command == u"import" && arguments.size() == 3 && !arguments[2].isEmpty())
        return importQuiz(arguments[1], arguments[2], err, pictureAsBitmap);
    // The CSV path is optional. Without it value(2) passes an empty string, and an empty third
    // argument is refused, so an empty path reaches results just when none was given.
    if (command == u"results" &&
        (arguments.size() == 2 || (arguments.size() == 3 && !arguments[2].isEmpty())))
        return results(arguments[1], arguments.value(2), out, err);
    writeLine(err, usage);
    return BadUsage;
}

int dump(const QString &testPath, QIODevice &out, QIODevice &err)
{
    const std::optional<TestModel> test = loadTest(testPath, err);
    if (!test)
        return Faulty;
    return written(writeTestJson(*test, out), out, err);
}

int pack(const QString &jsonPath, const QString &testPath, QIODevice &err)
{
    QFile jsonFile;
    QString reason;
    if (openRegularFile(jsonFile, jsonPath, maxJsonSize, reason) != RegularFileOpening::Opened) {
        complain(err, jsonPath, reason);
        return BadUsage;
    }
    // This reader gives a test or nothing, without a reason. The file is closed afterwards because
    // the fallback opens it again by its path.
    std::optional<TestModel> test = readTestJson(jsonFile, maxJsonSize);
    jsonFile.close();
    // Anything but a well-formed test is read again whole, so that the reason is the one
    // testFromJson gives.
    if (!test) {
        const std::optional<QByteArray> json = readRegularFile(jsonPath, maxJsonSize, reason);
        if (!json) {
            complain(err, jsonPath, reason);
            return BadUsage;
        }
        // This can also succeed where the first reader gave up, for instance on a repeated key.
        // The pack then goes on with this test.
        test = testFromJson(*json, reason);
        if (!test) {
            complain(err, jsonPath, u"bad JSON: "_s + reason);
            return BadUsage;
        }
    }
    // Tests from both readers meet here. The check comes before anything at testPath is removed or
    // written, so a refused test leaves that place as it was.
    reason = whyNoTestFile(*test);
    if (!reason.isEmpty()) {
        complain(err, jsonPath, u"no test file can hold this: "_s + reason);
        return BadUsage;
    }
    // Temporaries of an earlier pack that was killed would travel with the test.
    removeStaleReplacements(testPath);
    const FileResult result = WriteTestFile(testPath, *test);
    if (!result.ok) {
        complain(err, testPath, result.error);
        return Faulty;
    }
    return Done;
}

int stat(const QString &testPath, QIODevice &out, QIODevice &err)
{
    const std::optional<TestModel> test = loadTest(testPath, err);
    if (!test)
        return Faulty;
    // The count comes first, so a tab inside the title cannot be taken for the separator. A test
    // of 12 questions gives "12", a tab and the title.
    const QString line = QString::number(test->QuestionCount) + u'\t' +
                         oneLine(Cp1251::toUnicode(test->TestName)) + u'\n';
    return written(writeAll(out, line.toUtf8()), out, err);
}

} // namespace Kvz
