/*
 * Checks the steps that replace the test in the editor: opening one from a file and starting a new
 * one. Opening takes two calls, first beginOpening, which clears the questions and turns view mode
 * on, then openTestFile, which reads the file and fills the model or gives a refusal with its
 * message. Starting anew is the single call beginNewTest, which leaves some fields for the naming
 * step. Nearly all cases begin with editedModel, so that leftovers of the old test "Старый" would
 * show.
 */
#include "filebytes.h"
#include "model/testmodel.h"
#include "storage/testfile.h"
#include "testbuilders.h"
#include "workflow/navigation.h"
#include "workflow/opening.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Workflow::DiscardQuestion;
using Workflow::OpenOutcome;

namespace Workflow {

// A failing comparison says what the outcome was.
char *toString(const OpenOutcome &outcome)
{
    // The opened case prints no message. QCOMPARE calls this through the namespace of OpenOutcome
    // and frees the string it gets.
    return QTest::toString(outcome.opened ? u"opened"_s
                                          : u"refused: \"%1\""_s.arg(outcome.message));
}

} // namespace Workflow

class TestOpenOutcome : public QObject
{
    Q_OBJECT

private:
    // One directory serves the whole run, unlike the models, which are built anew for each case.
    // The start folder named in editedModel is never created in it, as those paths are only
    // compared as text.
    QTemporaryDir m_dir;

    // A model as the editor holds it while a test is being typed in the start folder.
    TestModel editedModel() const
    {
        TestModel model = testOf("Старый", {question("?", {"да", "нет"}, "1")});
        model.StartDir = m_dir.filePath(u"start"_s);
        model.TestDir = model.StartDir + u"/Старый"_s;
        model.CurrentQuestion = 1;
        model.TestSaved = 1;
        return model;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        // The folder must be there before a row writes its file into it.
        QVERIFY(QDir(m_dir.path()).mkpath(u"tests/Дроби"_s));
    }

    // The two questions treat their close box in opposite ways, so one shared setting for both
    // would fail here.
    void questions_haveTheirOwnWordingAndCloseBox()
    {
        const DiscardQuestion opening = Workflow::openingQuestion();
        QCOMPARE(
            opening.text,
            u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s);
        QVERIFY(opening.closeBox == DiscardQuestion::CloseBox::GoesOn);
        const DiscardQuestion newTest = Workflow::newTestQuestion();
        QCOMPARE(newTest.text,
                 u"Если в редакторе остался несохраненный тест - он будет забыт\rПродолжить?"_s);
        QVERIFY(newTest.closeBox == DiscardQuestion::CloseBox::Keeps);
    }

    // One blank question remains, not zero, so question 1 can be accessed before a file has been
    // read.
    void beginOpening_forgetsTheQuestionsAndStartsViewMode()
    {
        TestModel model = editedModel();
        Workflow::beginOpening(model);
        QCOMPARE(model.ViewMode, ViewModes::Viewing);
        QCOMPARE(model.Questions[1], Vopros{});
        QCOMPARE(model.QuestionCount, 1);
    }

    void openTestFile_readsOrSaysWhyNot_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<OpenOutcome>("outcome");
        // Whether the first question offers a next one to view.
        QTest::addColumn<bool>("forward");
        const Vopros good = question("Сколько?", {"1", "2"}, "1");
        TestModel one = testOf("Дроби", {good});
        TestModel three = testOf("Дроби", {good, good, good});
        QTest::newRow("one question") << composeTestFile(one) << OpenOutcome{} << false;
        QTest::newRow("three questions") << composeTestFile(three) << OpenOutcome{} << true;
        // The damaged file is made from a good one: the scrambled form of the question count "3"
        // is replaced by that of a letter. The rest of the composed file is kept, so the refusal
        // comes from the count.
        QTest::newRow("count of letters: faulty")
            << composeTestFile(three).replace(Scramble("3").c_str(), Scramble("x").c_str())
            << OpenOutcome{false, u"Тест неисправен"_s} << false;
        // Text that was never a test gets a longer message than a damaged count. The forward value
        // of a refused row is a filler, read only when the file opens.
        QTest::newRow("another kind of file: no questions")
            << QByteArray("plain text\r\n")
            << OpenOutcome{false, u"Ошибка теста.Тест неисправен."_s} << false;
    }

    void openTestFile_readsOrSaysWhyNot()
    {
        QFETCH(QByteArray, file);
        QFETCH(OpenOutcome, outcome);
        QFETCH(bool, forward);
        const QString folder = m_dir.filePath(u"tests/Дроби"_s);
        // The file name differs from the test name on purpose: TestName must come out as "Дроби",
        // which a name taken from the file would not be.
        const QString path = folder + u"/любое имя.kvz"_s;
        QVERIFY(writeFile(path, file));
        TestModel model = editedModel();
        Workflow::beginOpening(model);

        QCOMPARE(Workflow::openTestFile(model, path), outcome);
        // The path is remembered in both cases, so a refused file also becomes TestFile. TestDir
        // is different: it follows the file only on success.
        QCOMPARE(model.TestFile, path);
        if (outcome.opened) {
            QCOMPARE(model.TestDir, folder);
            QCOMPARE(model.CurrentQuestion, 1);
            // Ties opening to navigation: with one question loaded there is no next one to view,
            // with three there is. This fails if the reader leaves the loaded count unset.
            QCOMPARE(Workflow::navigationOf(model).forward, forward);
            QCOMPARE(model.TestName, "Дроби");
            // Edited and closed, it asks whether to close without saving.
            QCOMPARE(model.TestSaved, 0);
        } else {
            // A name confirmed next makes its folder where it would have before the open.
            QCOMPARE(model.TestDir, editedModel().TestDir);
        }
    }

    // The folder exists but the file does not. An unreadable file gives the same message as a
    // damaged one, and TestDir stays where it was.
    void openTestFile_thatCannotBeRead_isFaulty()
    {
        TestModel model = editedModel();
        const OpenOutcome outcome =
            Workflow::openTestFile(model, m_dir.filePath(u"tests/Дроби/нет такого.kvz"_s));
        QCOMPARE(outcome, (OpenOutcome{false, u"Тест неисправен"_s}));
        QCOMPARE(model.TestDir, editedModel().TestDir);
    }

    void beginNewTest_forgetsTheTestAndGoesBackToTheStartFolder_data()
    {
        QTest::addColumn<int>("viewMode");
        QTest::addColumn<bool>("leftViewMode");
        QTest::newRow("from view mode") << int(ViewModes::Viewing) << true;
        QTest::newRow("from editing") << int(ViewModes::Editing) << false;
    }

    void beginNewTest_forgetsTheTestAndGoesBackToTheStartFolder()
    {
        QFETCH(int, viewMode);
        QFETCH(bool, leftViewMode);
        TestModel model = editedModel();
        model.ViewMode = std::uint8_t(viewMode);
        model.LoadedCount = 1;
        // True means that view mode was left; starting from editing gives false, though the model
        // is cleared in the same way.
        QCOMPARE(Workflow::beginNewTest(model), leftViewMode);
        QCOMPARE(model.ViewMode, ViewModes::Editing);
        // Zero stands for no question on screen; completeNaming later puts the user on question 1.
        QCOMPARE(model.CurrentQuestion, 0);
        // The test folder goes from "start/Старый" back to "start", so the next name makes its
        // folder beside the old one and not inside it.
        QCOMPARE(model.TestDir, model.StartDir);
        QCOMPARE(model.Questions[1], Vopros{});
        // Left for the naming step to reset.
        QCOMPARE(model.QuestionCount, 1);
        QCOMPARE(model.LoadedCount, 1);
        QCOMPARE(model.TestName, "Старый");
    }
};

QTEST_GUILESS_MAIN(TestOpenOutcome)
#include "tst_openoutcome.moc"
