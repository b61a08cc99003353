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

// The editor's own messages for a test it cannot open.
const QString unreadableTest = u"Тест неисправен"_s;
const QString testWithoutQuestions = u"Ошибка теста.Тест неисправен."_s;

const QString usage = u"usage: kvizory-kvz dump FILE | pack JSON OUT | stat FILE"_s;
const QString toolName = u"kvizory-kvz: "_s;

void writeLine(QIODevice &device, const QString &line)
{
    device.write((line + u'\n').toUtf8());
}

struct LoadedTest
{
    TestModel model;
    Criteria criteria;
};

// Says why on err when the editor would refuse to open the test.
std::optional<LoadedTest> load(const QString &testPath, QIODevice &err)
{
    LoadedTest test;
    if (!ReadTestFile(testPath, test.model, test.criteria)) {
        writeLine(err, unreadableTest);
        return std::nullopt;
    }
    if (test.model.QuestionCount == 0) {
        writeLine(err, testWithoutQuestions);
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
    const std::optional<LoadedTest> test = load(testPath, err);
    if (!test)
        return Faulty;
    out.write(testToJson(test->model, test->criteria));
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
    const std::optional<PackedTest> test = testFromJson(jsonFile.readAll(), reason);
    if (!test) {
        writeLine(err, toolName + jsonPath + u": bad JSON: "_s + reason);
        return BadUsage;
    }
    const FileResult written =
        WriteTestFile(testPath, test->title, test->Questions, test->QuestionCount, test->criteria);
    if (!written.ok) {
        writeLine(err, toolName + testPath + u": "_s + written.error);
        return Faulty;
    }
    return Done;
}

int stat(const QString &testPath, QIODevice &out, QIODevice &err)
{
    const std::optional<LoadedTest> test = load(testPath, err);
    if (!test)
        return Faulty;
    writeLine(out, QString::number(test->model.QuestionCount) + u'\t' +
                       Cp1251::toUnicode(test->model.TestName));
    return Done;
}

} // namespace Kvz
