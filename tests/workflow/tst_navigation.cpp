/*
 * Checks how the user moves between questions and which directions are offered. navigationOf only
 * reads the model and gives the number text and the two flags, while goToNextQuestion and
 * goToPreviousQuestion change the model. The outcome depends on the mode: in editing the end is
 * QuestionCount and a step past it appends a question, in viewing the end is LoadedCount and
 * nothing is appended. Models come from testOf, which gives each question its own number as text.
 */
#include "model/testmodel.h"
#include "workflow/navigation.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds a model whose vector has one entry more than there are questions, since slot 0 is not a
// question. A count of 0 therefore still leaves one entry. The counts end up in 16-bit fields, so
// callers must stay within 0 to 65535.
TestModel testOf(int questionCount, int current, std::uint8_t viewMode, int loadedCount = 0)
{
    TestModel model;
    model.Questions.assign(std::size_t(questionCount) + 1, Vopros{});
    // A text equal to the number shows later whether a step shifted or overwrote a question.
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
    void navigation_followsTheModel_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("viewMode");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("forward");
        const int editing = ViewModes::Editing;
        const int viewing = ViewModes::Viewing;
        // Question 0 means that none is shown. The number is then empty text rather than "0", and
        // there is nothing to go back to.
        QTest::newRow("no question shown yet: no number, forward as in editing")
            << 0 << 0 << editing << 0 << u""_s << false << true;
        QTest::newRow("editing, the first question")
            << 1 << 1 << editing << 0 << u"1"_s << false << true;
        QTest::newRow("editing, in the middle") << 5 << 3 << editing << 0 << u"3"_s << true << true;
        // Forward stays on at 5 of 5 because in editing the next step adds question 6.
        QTest::newRow("editing, on the last: forward appends")
            << 5 << 5 << editing << 0 << u"5"_s << true << true;
        QTest::newRow("editing after an open, on the last opened")
            << 3 << 3 << editing << 3 << u"3"_s << true << true;
        // Even with no room left forward stays on, so that the step can be tried and answer with
        // the notice about the limit.
        QTest::newRow("editing, the largest test: forward says it is full")
            << 65535 << 65535 << editing << 0 << u"65535"_s << true << true;
        QTest::newRow("viewing a test of one question")
            << 1 << 1 << viewing << 1 << u"1"_s << false << false;
        QTest::newRow("viewing, the first of three")
            << 3 << 1 << viewing << 3 << u"1"_s << false << true;
        QTest::newRow("viewing, the second of three")
            << 3 << 2 << viewing << 3 << u"2"_s << true << true;
        QTest::newRow("viewing, the last of three")
            << 3 << 3 << viewing << 3 << u"3"_s << true << false;
        // The current question 3 lies beyond the loaded count 2. Forward is off here as well, so
        // the rule has to be "below the loaded count": a test for "not equal to it" would offer a
        // step.
        QTest::newRow("viewing past the opened ones, one of them removed")
            << 3 << 3 << viewing << 2 << u"3"_s << true << false;
    }

    void navigation_followsTheModel()
    {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(int, viewMode);
        QFETCH(int, loaded);
        QFETCH(QString, number);
        QFETCH(bool, back);
        QFETCH(bool, forward);
        const TestModel model = testOf(count, current, std::uint8_t(viewMode), loaded);
        QCOMPARE(Workflow::navigationOf(model),
                 (Workflow::QuestionNavigation{number, back, forward}));
    }

    void nextQuestion_movesAndGrowsOnlyInEditing_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("viewMode");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("newCurrent");
        QTest::addColumn<int>("newCount");
        const int editing = ViewModes::Editing;
        const int viewing = ViewModes::Viewing;
        QTest::newRow("editing, inside the test") << 5 << 2 << editing << 0 << 3 << 5;
        QTest::newRow("editing, on the last: appends a blank question")
            << 5 << 5 << editing << 0 << 6 << 6;
        // The loaded count does not limit editing: with 3 opened questions the step from 3 appends
        // question 4.
        QTest::newRow("editing after an open, past the opened ones: appends")
            << 3 << 3 << editing << 3 << 4 << 4;
        QTest::newRow("viewing, before the last opened") << 3 << 1 << viewing << 3 << 2 << 3;
        QTest::newRow("viewing, onto the last opened") << 3 << 2 << viewing << 3 << 3 << 3;
        // The highest step that may still append: 65534 becomes 65535, the largest value a 16-bit
        // count can hold.
        QTest::newRow("editing, one below the largest test")
            << 65534 << 65534 << editing << 0 << 65535 << 65535;
    }

    void nextQuestion_movesAndGrowsOnlyInEditing()
    {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(int, viewMode);
        QFETCH(int, loaded);
        QFETCH(int, newCurrent);
        QFETCH(int, newCount);
        TestModel model = testOf(count, current, std::uint8_t(viewMode), loaded);
        const Workflow::NextQuestionStep step = Workflow::goToNextQuestion(model);
        // The rows here are all steps that succeed, so the message must be empty in each. The
        // refusal has its own test below.
        QVERIFY(step.moved);
        QVERIFY(step.message.isEmpty());
        QCOMPARE(int(model.CurrentQuestion), newCurrent);
        QCOMPARE(int(model.QuestionCount), newCount);
        // The vector must grow together with the count, keeping its one extra entry: after 5
        // becomes 6 it has 7 entries.
        QCOMPARE(model.Questions.size(), std::size_t(newCount) + 1);
        // The question that was left must keep its text, also when appending made the vector move
        // its elements.
        QCOMPARE(model.Questions[std::size_t(current)].QuestionText, std::to_string(current));
        // When the count grew, the last entry is the appended question, and it must be blank
        // rather than a copy of the one before.
        if (newCount > count)
            QCOMPARE(model.Questions.back(), Vopros{});
    }

    // At 65535 another increment would wrap the 16-bit count to 0, so the step must refuse before
    // it touches anything. Position, count and vector size are compared to show that the model is
    // unchanged.
    void nextQuestion_onTheLargestTest_staysWithANotice()
    {
        TestModel model = testOf(65535, 65535, ViewModes::Editing);
        const Workflow::NextQuestionStep step = Workflow::goToNextQuestion(model);
        QVERIFY(!step.moved);
        QCOMPARE(step.message, u"В тесте не может быть больше 65535 вопросов."_s);
        QCOMPARE(int(model.CurrentQuestion), 65535);
        QCOMPARE(int(model.QuestionCount), 65535);
        // 65535 questions and the unused slot 0.
        QCOMPARE(model.Questions.size(), std::size_t(65536));
    }

    // Going back from 5 to 4 must not drop the last question: the count stays 5 and the vector
    // keeps its 6 entries.
    void previousQuestion_movesBackOnly()
    {
        TestModel model = testOf(5, 5, ViewModes::Editing);
        Workflow::goToPreviousQuestion(model);
        QCOMPARE(int(model.CurrentQuestion), 4);
        QCOMPARE(int(model.QuestionCount), 5);
        QCOMPARE(model.Questions.size(), std::size_t(6));
    }
};

QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
