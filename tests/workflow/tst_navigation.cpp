#include "model/testmodel.h"
#include "workflow/navigation.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

TestModel testOf(int questionCount, int current, std::uint8_t viewMode, int loadedCount = 0)
{
    TestModel model;
    model.Questions.assign(std::size_t(questionCount) + 1, Vopros{});
    for (int i = 1; i <= questionCount; ++i)
        model.Questions[std::size_t(i)].QuestionText = std::to_string(i);
    model.QuestionCount = std::uint16_t(questionCount);
    model.CurrentQuestion = std::uint16_t(current);
    model.ViewMode = viewMode;
    model.LoadedCount = std::uint16_t(loadedCount);
    return model;
}

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextQuestion_movesAndGrowsOnlyInEditing_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("viewMode");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("newCurrent");
        QTest::addColumn<int>("newCount");
        QTest::addColumn<bool>("lastOfOpened");
        const int editing = ViewModes::Editing;
        const int viewing = ViewModes::Viewing;
        QTest::newRow("editing, inside the test") << 5 << 2 << editing << 0 << 3 << 5 << false;
        QTest::newRow("editing, on the last: appends a blank question")
            << 5 << 5 << editing << 0 << 6 << 6 << false;
        QTest::newRow("editing after an open, past the opened ones: appends")
            << 3 << 3 << editing << 3 << 4 << 4 << false;
        QTest::newRow("viewing, before the last opened")
            << 3 << 1 << viewing << 3 << 2 << 3 << false;
        QTest::newRow("viewing, onto the last opened") << 3 << 2 << viewing << 3 << 3 << 3 << true;
        QTest::newRow("editing, one below the largest test")
            << 65534 << 65534 << editing << 0 << 65535 << 65535 << false;
    }

    void nextQuestion_movesAndGrowsOnlyInEditing()
    {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(int, viewMode);
        QFETCH(int, loaded);
        QFETCH(int, newCurrent);
        QFETCH(int, newCount);
        QFETCH(bool, lastOfOpened);
        TestModel model = testOf(count, current, std::uint8_t(viewMode), loaded);
        const Workflow::NextQuestionStep step = Workflow::GoToNextQuestion(model);
        QVERIFY(step.moved);
        QVERIFY(step.message.isEmpty());
        QCOMPARE(step.lastOfOpenedTest, lastOfOpened);
        QCOMPARE(int(model.CurrentQuestion), newCurrent);
        QCOMPARE(int(model.QuestionCount), newCount);
        QCOMPARE(model.Questions.size(), std::size_t(newCount) + 1);
        QCOMPARE(model.Questions[std::size_t(current)].QuestionText, std::to_string(current));
        if (newCount > count)
            QCOMPARE(model.Questions.back(), Vopros{});
    }

    void nextQuestion_onTheLargestTest_staysWithANotice()
    {
        TestModel model = testOf(65535, 65535, ViewModes::Editing);
        const Workflow::NextQuestionStep step = Workflow::GoToNextQuestion(model);
        QVERIFY(!step.moved);
        QCOMPARE(step.message, u"В тесте не может быть больше 65535 вопросов."_s);
        QCOMPARE(int(model.CurrentQuestion), 65535);
        QCOMPARE(int(model.QuestionCount), 65535);
        QCOMPARE(model.Questions.size(), std::size_t(65536));
    }

    void previousQuestion_movesBackAndSaysWhenOnTheFirst_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("hasPrevious");
        QTest::addColumn<bool>("reachesFirst");
        QTest::newRow("on the first: nothing before it") << 1 << false << false;
        QTest::newRow("on the second: back to the first") << 2 << true << true;
        QTest::newRow("on the fifth") << 5 << true << false;
    }

    void previousQuestion_movesBackAndSaysWhenOnTheFirst()
    {
        QFETCH(int, current);
        QFETCH(bool, hasPrevious);
        QFETCH(bool, reachesFirst);
        TestModel model = testOf(5, current, ViewModes::Editing);
        QCOMPARE(Workflow::HasPreviousQuestion(model), hasPrevious);
        if (!hasPrevious)
            return;
        QCOMPARE(Workflow::GoToPreviousQuestion(model), reachesFirst);
        QCOMPARE(int(model.CurrentQuestion), current - 1);
        QCOMPARE(int(model.QuestionCount), 5);
    }
};

QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
