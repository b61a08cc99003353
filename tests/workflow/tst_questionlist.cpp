/*
 * Checks the question list: the summary it shows for a question and the commands that move, remove
 * and copy questions. A command must keep three positions apart: the question it acts on, the row
 * selected afterwards and the question on screen, whose number may shift although the question
 * stays the same. Tests are written as strings of letters, built by testOfLetters and read back by
 * lettersOf, so an expected order such as "acbd" can be compared directly. The commands also have
 * to keep the question count, the loaded count and the saved flag right.
 */
#include "model/testmodel.h"
#include "testbuilders.h"
#include "workflow/navigation.h"
#include "workflow/questionlist.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

enum class Command { Up, Down, Remove, Copy };

// A test of complete questions named by one letter each, "abcd"; question b names a picture
// and a sound. The current question is given by number.
TestModel testOfLetters(const QString &letters, int current)
{
    std::vector<Vopros> questions;
    for (const QChar letter : letters) {
        // Question b alone names media files, so a copy or move of it shows whether they travel
        // along.
        const std::string name = letter.toLatin1() == 'b' ? "b.bmp" : "";
        questions.push_back(question(std::string(1, letter.toLatin1()), {"да#", "нет"}, "1",
                                     name.empty() ? "" : "b.wav", name));
    }
    TestModel model = testOf("T", questions);
    model.CurrentQuestion = std::uint16_t(current);
    // Starting as saved makes a change visible: a command that alters the test must bring this
    // down to 0, and one that does nothing must leave it at 1.
    model.TestSaved = 1;
    return model;
}

// Reads as many questions as the count says, from number 1. The checked at() throws if the count
// runs ahead of the vector, rather than reading past its end.
QString lettersOf(const TestModel &model)
{
    QString letters;
    for (int number = 1; number <= model.QuestionCount; ++number)
        letters += QString::fromStdString(
            std::string(model.Questions.at(std::size_t(number)).QuestionText));
    return letters;
}

// Turns a command into the library call. The place to move to is not limited here: the first
// question up asks for place 0, and the last of four down asks for place 5. moveQuestion itself
// has to treat both as nothing to do.
Workflow::ListChange run(Command command, TestModel &model, std::uint16_t number)
{
    switch (command) {
    case Command::Up:
        return Workflow::moveQuestion(model, number, std::uint16_t(number - 1));
    case Command::Down:
        return Workflow::moveQuestion(model, number, std::uint16_t(number + 1));
    case Command::Remove:
        return Workflow::removeListedQuestion(model, number);
    case Command::Copy:
        return Workflow::copyQuestion(model, number);
    }
    // Reached only by a value outside the enumeration, as each named command returns above.
    return {};
}

} // namespace

// Lets a data column hold a Command.
Q_DECLARE_METATYPE(Command)

class TestQuestionList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listedQuestion_summarisesWhatTheListShows_data()
    {
        QTest::addColumn<Vopros>("question");
        QTest::addColumn<Workflow::ListedQuestion>("listed");
        // Only the text up to the line end is listed, so "2+2?" is left out. The numbers are two
        // filled options and one mark.
        QTest::newRow("two lines, two options, one mark, both media")
            << question(u"Сколько будет\r\n2+2?", {u"4#"_s, u"5"_s}, "1", u"s.wav", u"p.bmp")
            << Workflow::ListedQuestion{u"Сколько будет"_s, 2, 1, true, true, false};
        // The empty option between the two others is not counted: three places are given, two of
        // them filled, and "101" marks exactly those two.
        QTest::newRow("a lone CR ends the first line too, no media")
            << question(u"Первая\rвторая", {u"а#"_s, u""_s, u"в#"_s}, "101")
            << Workflow::ListedQuestion{u"Первая"_s, 2, 2, false, false, false};
        // Filled options are not enough: with no mark at all the last flag, badly filled, is set.
        QTest::newRow("without a mark: badly filled")
            << question(u"Вопрос", {u"а"_s, u"б"_s})
            << Workflow::ListedQuestion{u"Вопрос"_s, 2, 0, false, false, true};
        QTest::newRow("blank: badly filled")
            << Vopros{} << Workflow::ListedQuestion{u""_s, 0, 0, false, false, true};
    }

    void listedQuestion_summarisesWhatTheListShows()
    {
        QFETCH(Vopros, question);
        QFETCH(Workflow::ListedQuestion, listed);
        QCOMPARE(Workflow::listedQuestionOf(question), listed);
    }

    void command_changesTheOrderAndFollowsTheQuestionOnScreen_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("order");
        // The question on screen after the command, by letter: it must be the same question
        // unless it was removed.
        QTest::addColumn<QString>("shown");
        // The row selected in the list afterwards. It follows the question the command worked on,
        // which need not be the one on screen.
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("otherShown");

        // At either end the order, the selection and the saved flag stay as they were, and changed
        // is false.
        QTest::newRow("the first up: nothing")
            << Command::Up << 1 << 1 << u"abcd"_s << u"a"_s << 1 << false << false;
        QTest::newRow("the last down: nothing")
            << Command::Down << 4 << 4 << u"abcd"_s << u"d"_s << 4 << false << false;
        // Question c goes from 3 to 2 and pushes b, the one on screen, from 2 to 3. The list
        // selects 2, where c is now, while the screen must still show b, so the current number has
        // to become 3.
        QTest::newRow("a middle one up, over the one on screen")
            << Command::Up << 3 << 2 << u"acbd"_s << u"b"_s << 2 << true << false;
        QTest::newRow("a middle one down, the one on screen")
            << Command::Down << 2 << 2 << u"acbd"_s << u"b"_s << 3 << true << false;
        // The swap of 2 and 3 does not reach question 4, so the current number must not be
        // adjusted.
        QTest::newRow("a middle one down, another on screen")
            << Command::Down << 2 << 4 << u"acbd"_s << u"d"_s << 3 << true << false;
        QTest::newRow("the last up, the one on screen")
            << Command::Up << 4 << 4 << u"abdc"_s << u"d"_s << 3 << true << false;

        // With the first gone, c moves from 3 to 2 and the current number must drop by one to keep
        // it on screen. The selection stays at 1, now the former second question.
        QTest::newRow("remove the first, a later one on screen")
            << Command::Remove << 1 << 3 << u"bcd"_s << u"c"_s << 1 << true << false;
        // There is no row 4 any more, so the selection falls back to 3. The question on screen
        // lies before the gap and keeps its number.
        QTest::newRow("remove the last, an earlier one on screen")
            << Command::Remove << 4 << 2 << u"abc"_s << u"b"_s << 3 << true << false;
        QTest::newRow("remove a middle one, the first on screen")
            << Command::Remove << 2 << 1 << u"acd"_s << u"a"_s << 2 << true << false;
        // Number 2 is still current but now means c. That is why otherShown is true: the form has
        // to be filled again although the number did not change.
        QTest::newRow("remove the one on screen: the next takes its place")
            << Command::Remove << 2 << 2 << u"acd"_s << u"c"_s << 2 << true << true;
        // Nothing follows the removed question, so the current number goes from 4 to 3, and the
        // screen shows another question.
        QTest::newRow("remove the last, on screen: the one before it shows")
            << Command::Remove << 4 << 4 << u"abc"_s << u"c"_s << 3 << true << true;

        // The copy is placed right after its original, at 3, and is selected. Question c moves
        // from 3 to 4, and the current number has to follow it.
        QTest::newRow("copy one with media, a later one on screen")
            << Command::Copy << 2 << 3 << u"abbcd"_s << u"c"_s << 3 << true << false;
        // Copying the last question makes the list one longer, and row 5, the copy, is selected.
        // The screen needs no refill.
        QTest::newRow("copy the last without media, on screen")
            << Command::Copy << 4 << 4 << u"abcdd"_s << u"d"_s << 5 << true << false;
    }

    void command_changesTheOrderAndFollowsTheQuestionOnScreen()
    {
        QFETCH(Command, command);
        QFETCH(int, number);
        QFETCH(int, current);
        QFETCH(QString, order);
        QFETCH(QString, shown);
        QFETCH(int, selected);
        QFETCH(bool, changed);
        QFETCH(bool, otherShown);

        TestModel model = testOfLetters(u"abcd"_s, current);
        const Workflow::ListChange change = run(command, model, std::uint16_t(number));
        QCOMPARE(lettersOf(model), order);
        QCOMPARE(int(model.QuestionCount), int(order.size()));
        // Compared by letter rather than by number, as the number of the question on screen may
        // rightly change.
        QCOMPARE(QString::fromStdString(std::string(model.current().QuestionText)), shown);
        // No message is expected in these rows, not even when a move at the end does nothing.
        QCOMPARE(change, (Workflow::ListChange{changed, {}, std::uint16_t(selected), otherShown}));
        // Only a real change makes the test unsaved again.
        QCOMPARE(int(model.TestSaved), changed ? 0 : 1);
    }

    // The copy at 3 equals question 2 as a whole record, so it names the same picture and sound
    // instead of new files.
    void copy_namesTheSameMediaFiles()
    {
        TestModel model = testOfLetters(u"ab"_s, 1);
        Workflow::copyQuestion(model, 2);
        QCOMPARE(model.Questions.at(3), model.Questions.at(2));
        QCOMPARE(std::string(model.Questions.at(3).PictureFile), "b.bmp");
        QCOMPARE(std::string(model.Questions.at(3).SoundFile), "b.wav");
    }

    // A test keeps at least one question. The refusal carries no message, and the row, the letters
    // and the saved flag stay as they were.
    void removeTheOnlyQuestion_isRefused()
    {
        TestModel model = testOfLetters(u"a"_s, 1);
        QCOMPARE(Workflow::removeListedQuestion(model, 1),
                 (Workflow::ListChange{false, {}, 1, false}));
        QCOMPARE(lettersOf(model), u"a"_s);
        QCOMPARE(int(model.TestSaved), 1);
    }

    void removalQuestion_namesTheNumber()
    {
        QCOMPARE(Workflow::removalQuestion(12), u"Удалить вопрос №12?"_s);
    }

    // An opened test, being edited: the questions of the file are counted with their copies.
    void commands_keepTheLoadedCount_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("loaded");
        // The first three of four questions are the loaded ones. A copy of number 2 lands among
        // them and makes 4, while a copy of number 4 lies behind them and leaves 3.
        QTest::newRow("copy an opened one") << Command::Copy << 2 << 4;
        QTest::newRow("copy one added after them") << Command::Copy << 4 << 3;
        QTest::newRow("remove an opened one") << Command::Remove << 1 << 2;
        QTest::newRow("remove one added after them") << Command::Remove << 4 << 3;
        // Question 3 changes places with question 4, which was added later. The count is a
        // boundary by position, so it stays 3.
        QTest::newRow("move across their end") << Command::Down << 3 << 3;
    }

    void commands_keepTheLoadedCount()
    {
        QFETCH(Command, command);
        QFETCH(int, number);
        QFETCH(int, loaded);
        TestModel model = testOfLetters(u"abcd"_s, 1);
        model.LoadedCount = 3;
        run(command, model, std::uint16_t(number));
        QCOMPARE(int(model.LoadedCount), loaded);
    }

    void copyInTheFullTest_isRefusedWithTheLimit()
    {
        TestModel model = testOfLetters(u"a"_s, 1);
        // The cast comes before the addition so that the sum is made in std::size_t: 65535
        // questions and slot 0 make 65536 entries.
        model.Questions.resize(std::size_t(Workflow::MaxQuestionCount) + 1, model.Questions.at(1));
        model.QuestionCount = Workflow::MaxQuestionCount;
        const Workflow::ListChange change = Workflow::copyQuestion(model, 7);
        // A refused copy must leave count, vector and saved flag alone, as the 16-bit count has no
        // room for one more.
        QCOMPARE(change.changed, false);
        QCOMPARE(change.message, u"В тесте не может быть больше 65535 вопросов."_s);
        QCOMPARE(int(model.QuestionCount), 65535);
        QCOMPARE(model.Questions.size(), std::size_t(65536));
        QCOMPARE(int(model.TestSaved), 1);

        // One fewer, and the copy is the last question there may be.
        model.QuestionCount = 65534;
        // The size is cut to match the lowered count: slot 0 and 65534 questions. Without this the
        // vector would be one entry ahead of the count.
        model.Questions.resize(65535);
        QVERIFY(Workflow::copyQuestion(model, 65534).changed);
        QCOMPARE(int(model.QuestionCount), 65535);
    }

    // Choosing a question in the list only changes the position, so a saved test stays saved.
    void goTo_showsThatQuestion()
    {
        TestModel model = testOfLetters(u"abc"_s, 1);
        Workflow::goToQuestion(model, 3);
        QCOMPARE(int(model.CurrentQuestion), 3);
        QCOMPARE(int(model.TestSaved), 1);
    }
};

QTEST_GUILESS_MAIN(TestQuestionList)
#include "tst_questionlist.moc"
