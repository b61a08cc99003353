/*
 * Checks the steps taken when a test is finished: finding the first incomplete question, wording
 * the offer to drop it, and removing it. testOfTexts() builds a model from a list of texts and
 * textsOf() reads the texts back, so a removal can be compared as two short lists. The removal
 * tests also follow what must be kept in step, QuestionCount, LoadedCount and TestSaved, with
 * navigationOf() showing whether a step forward is left.
 */
#include "model/testmodel.h"
#include "testbuilders.h"
#include "workflow/finishing.h"
#include "workflow/navigation.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One mark at place 1 beside two filled options; with an empty text the question is bad for that
// reason alone.
Vopros goodQuestion(const std::string &text)
{
    return question(text, {"да#", "нет"}, "1");
}

// Questions named by their texts; "" stands for a blank question.
TestModel testOfTexts(const std::vector<std::string> &texts)
{
    TestModel model;
    // Element 0 is unused, so the texts "1", "" and "3" give four elements, a QuestionCount of 3
    // and a blank question at index 2.
    model.Questions.assign(1, Vopros{});
    for (const std::string &text : texts)
        model.Questions.push_back(text.empty() ? Vopros{} : goodQuestion(text));
    model.QuestionCount = std::uint16_t(texts.size());
    model.CurrentQuestion = 1;
    return model;
}

std::vector<std::string> textsOf(const TestModel &model)
{
    std::vector<std::string> texts;
    // Starts past the unused element 0, the mirror of testOfTexts().
    for (std::size_t i = 1; i < model.Questions.size(); ++i)
        texts.push_back(model.Questions[i].QuestionText);
    return texts;
}

} // namespace

class TestFinishing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void badlyFilled_lacksATextAnOptionOrAMark_data()
    {
        QTest::addColumn<Vopros>("question");
        QTest::addColumn<bool>("bad");
        QTest::newRow("complete") << goodQuestion("?") << false;
        QTest::newRow("blank") << Vopros{} << true;
        QTest::newRow("no text") << goodQuestion("") << true;
        QTest::newRow("no option") << question("?", {}, "1") << true;
        QTest::newRow("no mark") << question("?", {"да", "нет"}) << true;
        // Weaker than the rules of the question boxes: one option, or a mark beside an empty
        // box, pass here.
        QTest::newRow("one option, the mark beside an empty box")
            << question("?", {"да"}, "00001") << false;
    }

    void badlyFilled_lacksATextAnOptionOrAMark()
    {
        QFETCH(Vopros, question);
        QFETCH(bool, bad);
        QCOMPARE(Workflow::isBadlyFilled(question), bad);
    }

    void firstBadlyFilled_isTheFirstInOrder_data()
    {
        QTest::addColumn<std::vector<std::string>>("texts");
        QTest::addColumn<int>("first");
        // 0 stands for no bad question, which cannot clash with a real number since questions
        // count from 1.
        QTest::newRow("all good") << std::vector<std::string>{"1", "2", "3"} << 0;
        QTest::newRow("blank last, left with the previous-question command")
            << std::vector<std::string>{"1", "2", "3", "4", ""} << 5;
        QTest::newRow("two bad: only the first counts")
            << std::vector<std::string>{"1", "", "3", ""} << 2;
    }

    void firstBadlyFilled_isTheFirstInOrder()
    {
        QFETCH(std::vector<std::string>, texts);
        QFETCH(int, first);
        const std::optional<std::uint16_t> found =
            Workflow::firstBadlyFilledQuestion(testOfTexts(texts));
        QCOMPARE(int(found.value_or(0)), first);
    }

    void firstBadlyFilled_inTheLargestTest_endsAfterTheLast()
    {
        TestModel model = testOfTexts({});
        // 65536 elements are the unused one and 65535 questions, the highest 16-bit count. A
        // 16-bit index raised past 65535 would return to 0, and a search that runs while the index
        // is not above the count would not end.
        model.Questions.assign(65536, goodQuestion("?"));
        model.QuestionCount = 65535;
        QVERIFY(!Workflow::firstBadlyFilledQuestion(model));
        // The very last question must still be looked at.
        model.Questions[65535] = Vopros{};
        QCOMPARE(int(Workflow::firstBadlyFilledQuestion(model).value_or(0)), 65535);
    }

    void exclusionQuestion_namesTheQuestionOnTwoLines()
    {
        QCOMPARE(Workflow::exclusionQuestion(5),
                 u"Вопрос №5 заполнен неверно\rИсключить его из теста?"_s);
    }

    void removeQuestion_movesTheLaterOnesDown_data()
    {
        QTest::addColumn<std::vector<std::string>>("texts");
        QTest::addColumn<int>("removed");
        QTest::addColumn<std::vector<std::string>>("left");
        QTest::newRow("the last") << std::vector<std::string>{"1", "2", "3", "4", ""} << 5
                                  << std::vector<std::string>{"1", "2", "3", "4"};
        // Removing question 2 moves questions 3, 4 and 5 to 2, 3 and 4, with their order kept.
        QTest::newRow("one in the middle") << std::vector<std::string>{"1", "", "3", "4", "5"} << 2
                                           << std::vector<std::string>{"1", "3", "4", "5"};
    }

    void removeQuestion_movesTheLaterOnesDown()
    {
        QFETCH(std::vector<std::string>, texts);
        QFETCH(int, removed);
        QFETCH(std::vector<std::string>, left);
        TestModel model = testOfTexts(texts);
        model.Questions[std::size_t(removed)].PictureFile = "рисунок.bmp";
        // Set to 1 so that the 0 checked below can come only from removeQuestion().
        model.TestSaved = 1;
        Workflow::removeQuestion(model, std::uint16_t(removed));
        QCOMPARE(textsOf(model), left);
        QCOMPARE(int(model.QuestionCount), int(left.size()));
        // The removed questions, 5 and 2, both lie after question 1, so the current number stays.
        QCOMPARE(int(model.CurrentQuestion), 1);
        // A removed question is a change that a save has not seen.
        QCOMPARE(int(model.TestSaved), 0);
    }

    void removeQuestion_ofAnOpenedTest_lowersTheLoadedCount_data()
    {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("newLoaded");
        QTest::addColumn<bool>("currentIsLast");
        // Three loaded questions lose the third: LoadedCount falls to 2, and question 2, the
        // current one, becomes the last, with no step forward.
        QTest::newRow("the last opened, viewed from the one before it") << 3 << 2 << 3 << 2 << true;
        QTest::newRow("one in the middle, viewed from the first") << 3 << 1 << 2 << 2 << false;
        // Question 3 lies past the two loaded ones, so LoadedCount stays at 2 while QuestionCount
        // falls.
        QTest::newRow("one appended after the opened ones") << 2 << 1 << 3 << 2 << false;
    }

    void removeQuestion_ofAnOpenedTest_lowersTheLoadedCount()
    {
        QFETCH(int, loaded);
        QFETCH(int, current);
        QFETCH(int, removed);
        QFETCH(int, newLoaded);
        QFETCH(bool, currentIsLast);
        TestModel model = testOfTexts({"1", "2", "3"});
        model.LoadedCount = std::uint16_t(loaded);
        model.CurrentQuestion = std::uint16_t(current);
        model.ViewMode = ViewModes::Viewing;
        Workflow::removeQuestion(model, std::uint16_t(removed));
        QCOMPARE(Workflow::navigationOf(model).forward, !currentIsLast);
        QCOMPARE(int(model.LoadedCount), newLoaded);
        // Each row starts from three questions, so two remain whichever is removed.
        QCOMPARE(int(model.QuestionCount), 2);
    }
};

QTEST_GUILESS_MAIN(TestFinishing)
#include "tst_finishing.moc"
