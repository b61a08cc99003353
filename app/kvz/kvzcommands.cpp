#include "app/kvz/kvzcommands.h"

#include "app/kvz/kvzjson.h"
#include "model/testmodel.h"
#include "platform/cp1251.h"
#include "storage/testfile.h"

#include <QFile>
#include <QIODevice>

#include <optional>

namespace {

using namespace Qt::StringLiterals;

const QString usage = u"usage: kvizory-kvz dump FILE | pack JSON OUT | stat FILE"_s;
const QString toolName = u"kvizory-kvz: "_s;

void writeLine(QIODevice &device, const QString &line)
{
    device.write((line + u'\n').toUtf8());
}

// Says why on err when the editor would refuse to open the test.
std::optional<TestModel> load(const QString &testPath, QIODevice &err)
{
    TestModel test;
    const ReadResult read = ReadTestFile(testPath, test);
    if (!read.isRead()) {
        writeLine(err, ReadOutcomeMessage(read.outcome));
        return std::nullopt;
    }
    return test;
}

} // namespace

namespace Kvz {

int run(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    const QString command = arguments.value(0);
    if (command == u"dump" && arguments.size() == 2)
        return dump(arguments[1], out, err);
    if (command == u"pack" && arguments.size() == 3)
        return pack(arguments[1], arguments[2], err);
    if (command == u"stat" && arguments.size() == 2)
        return stat(arguments[1], out, err);
    writeLine(err, usage);
    return BadUsage;
}

int dump(const QString &testPath, QIODevice &out, QIODevice &err)
{
    const std::optional<TestModel> test = load(testPath, err);
    if (!test)
        return Faulty;
    out.write(testToJson(*test));
    return Done;
}

int pack(const QString &jsonPath, const QString &testPath, QIODevice &err)
{
    QFile jsonFile(jsonPath);
    if (!jsonFile.open(QIODevice::ReadOnly)) {
        writeLine(err, toolName + jsonPath + u": "_s + jsonFile.errorString());
        return BadUsage;
    }
    QString reason;
    const std::optional<TestModel> test = testFromJson(jsonFile.readAll(), reason);
    if (!test) {
        writeLine(err, toolName + jsonPath + u": bad JSON: "_s + reason);
        return BadUsage;
    }
    const FileResult written = WriteTestFile(testPath, *test);
    if (!written.ok) {
        writeLine(err, toolName + testPath + u": "_s + written.error);
        return Faulty;
    }
    return Done;
}

int stat(const QString &testPath, QIODevice &out, QIODevice &err)
{
    const std::optional<TestModel> test = load(testPath, err);
    if (!test)
        return Faulty;
    writeLine(out,
              QString::number(test->QuestionCount) + u'\t' + Cp1251::toUnicode(test->TestName));
    return Done;
}

} // namespace Kvz
