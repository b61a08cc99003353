/*
 * Checks the naming of a new test: which names are refused, what making its folder leaves on disk,
 * and how the model looks before and after. Each data row runs in a fresh temporary directory,
 * made in init and dropped in cleanup, which is also the current directory. Rows hold a whole
 * NamingOutcome, so acceptance, message and focus are compared together. File operations go
 * through a FaultyFileServices object, which lets a row make one chosen operation fail.
 */
#include "currenttemporarydir.h"
#include "faultyfileservices.h"
#include "model/testmodel.h"
#include "platform/cp1251.h"
#include "workflow/naming.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Workflow::NamingOutcome;

namespace {

const QString unexpectedError =
    u"Непредвиденная ошибка. Невозможно создать папку с таким именем."_s;

enum class Fault { None, TestFileCannotBeMade };

} // namespace

namespace Workflow {

// A failing comparison says what the outcome was.
char *toString(const NamingOutcome &outcome)
{
    // The three-argument arg fills all the places in one pass, so a percent sign inside the
    // message is not taken for a place marker. QCOMPARE finds this overload through the namespace
    // of NamingOutcome and frees the returned string itself.
    return QTest::toString(u"%1, \"%2\", focus on the name: %3"_s.arg(
        outcome.accepted ? u"accepted"_s : u"refused"_s, outcome.message,
        outcome.focusName ? u"yes"_s : u"no"_s));
}

} // namespace Workflow

// Test data columns carry their values through Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand at global scope.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Workflow::NamingOutcome)

class TestNamingOutcome : public QObject
{
    Q_OBJECT

private:
    // Held by pointer because init and cleanup run around each data row: the folder "Дроби" made
    // by one row must not exist already when the next row asks for it.
    std::unique_ptr<CurrentTemporaryDir> m_startDir;

    // The state before a name is confirmed: the test folder is still the start folder. The refusal
    // branch of makeTestFolder relies on this when it expects TestDir unchanged.
    TestModel startedModel() const
    {
        TestModel model;
        model.StartDir = m_startDir->path();
        model.TestDir = model.StartDir;
        return model;
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_startDir = std::make_unique<CurrentTemporaryDir>();
        // A failed check in init makes Qt Test skip the test function, so nothing runs against a
        // directory that could not be made.
        QVERIFY(m_startDir->isValid());
    }

    void cleanup() { m_startDir.reset(); }

    void checkTestName_refusesOnlyTheEmptyName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<NamingOutcome>("outcome");
        QTest::newRow("empty: asks for a name, focus on it")
            << QString() << NamingOutcome{false, u"Нужно ввести название теста"_s, true};
        // A default NamingOutcome is the accepted one. Three blanks pass because this check looks
        // at emptiness alone and does not trim.
        QTest::newRow("blanks only: not empty here") << u"   "_s << NamingOutcome{};
        QTest::newRow("cyrillic") << u"Дроби"_s << NamingOutcome{};
    }

    void checkTestName_refusesOnlyTheEmptyName()
    {
        QFETCH(QString, name);
        QFETCH(NamingOutcome, outcome);
        QCOMPARE(Workflow::checkTestName(name), outcome);
    }

    void makeTestFolder_makesItOrSaysWhyNot_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folderExistsBefore");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<NamingOutcome>("outcome");
        QTest::newRow("new name: made") << u"Дроби"_s << false << Fault::None << NamingOutcome{};
        QTest::newRow("existing folder: named in the message, focus on the name")
            << u"Дроби"_s << true << Fault::None
            << NamingOutcome{false, u"Не могу создать папку \"Дроби\". Она уже существует."_s,
                             true};
        QTest::newRow("name against a rule: the rule, focus on the name")
            << u"a:b"_s << false << Fault::None
            << NamingOutcome{false, u"Символ «:» нельзя использовать в имени теста."_s, true};
        QTest::newRow("test file cannot be made: unexpected error")
            << u"Дроби"_s << false << Fault::TestFileCannotBeMade
            << NamingOutcome{false, unexpectedError, false};
    }

    void makeTestFolder_makesItOrSaysWhyNot()
    {
        QFETCH(QString, name);
        QFETCH(bool, folderExistsBefore);
        QFETCH(Fault, fault);
        QFETCH(NamingOutcome, outcome);
        QDir start(m_startDir->path());
        // The clash has to exist before the call, so the folder is made here under the same name
        // the call will ask for.
        if (folderExistsBefore)
            QVERIFY(start.mkdir(name));
        FaultyFileServices files;
        if (fault == Fault::TestFileCannotBeMade)
            files.failOn(FaultyFileServices::Operation::CreateEmptyFile);
        TestModel model = startedModel();

        QCOMPARE(Workflow::makeTestFolder(files, model, name), outcome);
        // Acceptance moves the model and the process together: for "Дроби" both TestDir and the
        // current directory become the new folder, and it holds "Дроби.kvz". A refusal must move
        // neither, even when the failure comes as late as creating the test file.
        if (outcome.accepted) {
            QCOMPARE(model.TestDir, start.filePath(name));
            QCOMPARE(QDir::currentPath(), start.filePath(name));
            QVERIFY(QFileInfo(start.filePath(name + u"/"_s + name + u".kvz"_s)).isFile());
        } else {
            QCOMPARE(model.TestDir, start.path());
            QCOMPARE(QDir::currentPath(), start.path());
        }
    }

    void beginNaming_startsOneBlankQuestionInEditingMode_data()
    {
        QTest::addColumn<int>("viewMode");
        QTest::addColumn<bool>("leftViewMode");
        QTest::newRow("after a cancelled open: leaves view mode")
            << int(ViewModes::Viewing) << true;
        QTest::newRow("in editing") << int(ViewModes::Editing) << false;
    }

    void beginNaming_startsOneBlankQuestionInEditingMode()
    {
        QFETCH(int, viewMode);
        QFETCH(bool, leftViewMode);
        TestModel model = startedModel();
        model.ViewMode = std::uint8_t(viewMode);
        // Questions are numbered from 1 and slot 0 is a filler, so three questions take four
        // entries. The text in question 2 is there to show whether old content survives.
        model.Questions.assign(4, Vopros{});
        model.Questions[2].QuestionText = "Сколько?";
        model.QuestionCount = 3;

        // The return value tells whether view mode was left, so it is true for the viewing row and
        // false when editing was already on.
        QCOMPARE(Workflow::beginNaming(model), leftViewMode);
        QCOMPARE(model.ViewMode, ViewModes::Editing);
        QCOMPARE(model.QuestionCount, 1);
        // Two blank entries are the filler and the one question that naming starts with.
        QCOMPARE(model.Questions, std::vector<Vopros>(2));
    }

    void completeNaming_startsOnQuestionOneUnsaved()
    {
        TestModel model = startedModel();
        // As a save of the test before would have left it.
        model.TestSaved = 1;
        Workflow::completeNaming(model, u"Дроби 5 класс"_s);
        QCOMPARE(model.CurrentQuestion, 1);
        // The model keeps the name as CP1251 bytes, not as a QString, so the expected value is
        // converted as well.
        QCOMPARE(model.TestName, Cp1251::fromUnicode(u"Дроби 5 класс"));
        QCOMPARE(model.TestSaved, 0);
    }
};

// No window is needed, so the guiless main runs without a display. The moc output is included
// after the class because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestNamingOutcome)
#include "tst_namingoutcome.moc"
