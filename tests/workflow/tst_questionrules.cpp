/*
 * Checks how a question form is judged and then stored into a test. Each slot runs once for each
 * row of its _data slot; the rows pair a form with the check, the stored question or the saved
 * flag it should lead to. The helpers before the class keep the rows short, and the toString
 * overloads let QCOMPARE print both sides when they differ. The store tests also look at the
 * neighbouring question and at TestSaved, since a store must leave the first alone and clear the
 * second only for a real change.
 */
#include "model/testmodel.h"
#include "testbuilders.h"
#include "workflow/questionrules.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Workflow::QuestionCheck;
using Workflow::QuestionForm;

namespace {

// A form from a compact spelling: the options by place, "" for an empty box, and the ticks.
QuestionForm form(std::string text, std::array<std::string, 5> answers,
                  std::array<bool, 5> marks = {})
{
    // Both arrays hold five, so a shorter list in a row leaves the other boxes empty and the other
    // ticks false: {"", "", "3"} fills the third box alone.
    return {std::move(text), std::move(answers), marks};
}

// The last value asks for focus in the question box; of the four failures only the missing text
// does so.
const QuestionCheck noText{false, u"Введите текст вопроса"_s, true};
const QuestionCheck fewOptions{false, u"Должны быть заполнены хотя бы два варианта ответа"_s,
                               false};
const QuestionCheck noMark{false, u"Должен быть отмечен правильный ответ"_s, false};
const QuestionCheck wrongMark{false, u"Неверно отмечен правильный ответ"_s, false};

} // namespace

// A failing comparison says what was stored.
char *toString(const Vopros &q)
{
    QString marks;
    // Places count from 1. The digits read like the marks argument of question(): "10100" means
    // places 1 and 3.
    for (int place = 1; place <= Vopros::PlaceCount; ++place)
        marks += QString::number(q.correct(place));
    return QTest::toString(QString::fromStdString("\"" + q.QuestionText + "\" [" + q.Answer1 + "|" +
                                                  q.Answer2 + "|" + q.Answer3 + "|" + q.Answer4 +
                                                  "|" + q.Answer5 + "] " + q.SoundFile + " " +
                                                  q.PictureFile) +
                           u" marks "_s + marks);
}

namespace Workflow {

// It has to stay in the namespace of QuestionCheck, where argument-dependent lookup from QCOMPARE
// finds it.
char *toString(const QuestionCheck &check)
{
    return QTest::toString(
        check.valid ? u"valid"_s
                    : u"\"%1\"%2"_s.arg(check.message, check.focusQuestionText
                                                           ? u", focus in the question box"_s
                                                           : QString()));
}

} // namespace Workflow

// addColumn and QFETCH need these types registered, and the macro must be used at global scope.
Q_DECLARE_METATYPE(QuestionForm)
Q_DECLARE_METATYPE(Vopros)
Q_DECLARE_METATYPE(QuestionCheck)

class TestQuestionRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Several rows break more than one rule, so the expected message also fixes the order: text,
    // then the number of options, then the marks.
    void validateQuestion_stopsAtTheFirstBrokenRule_data()
    {
        QTest::addColumn<QuestionForm>("form");
        QTest::addColumn<QuestionCheck>("check");
        QTest::newRow("blank question") << form("", {}) << noText;
        QTest::newRow("no text, options and marks given") << form("", {"1", "2"}, {true}) << noText;
        QTest::newRow("text and only Edit3") << form("Сколько?", {"", "", "3"}) << fewOptions;
        QTest::newRow("options 1 and 4, no tick") << form("Сколько?", {"1", "", "", "4"}) << noMark;
        QTest::newRow("options 1 and 2 ticked, CheckBox3 ticked next to an empty Edit3")
            << form("Сколько?", {"1", "2"}, {true, true, true}) << wrongMark;
        QTest::newRow("tick next to empty Edit5 only after a good one")
            << form("Сколько?", {"1", "2"}, {true, false, false, false, true}) << wrongMark;
        // A default QuestionCheck is the expected result when no rule is broken.
        QTest::newRow("options 1 and 3, two marks")
            << form("Сколько?", {"1", "", "3"}, {true, false, true}) << QuestionCheck{};
        QTest::newRow("five options, five marks")
            << form("Сколько?", {"1", "2", "3", "4", "5"}, {true, true, true, true, true})
            << QuestionCheck{};
        // Only an empty string counts as unfilled, so one space is enough for the question and for
        // each option.
        QTest::newRow("blanks count as filled and can be ticked")
            << form(" ", {" ", "  "}, {false, true}) << QuestionCheck{};
        QTest::newRow("options in the last two places")
            << form("?", {"", "", "", "4", "5"}, {false, false, false, false, true})
            << QuestionCheck{};
    }

    void validateQuestion_stopsAtTheFirstBrokenRule()
    {
        QFETCH(QuestionForm, form);
        QFETCH(QuestionCheck, check);
        QCOMPARE(Workflow::ValidateQuestion(form), check);
    }

    void storeQuestion_marksFilledTickedOptionsWithHash_data()
    {
        QTest::addColumn<QuestionForm>("form");
        QTest::addColumn<Vopros>("stored");
        const std::string sound = "звук.wav";
        const std::string picture = "рисунок.bmp";
        QTest::newRow("ticked options get #, the others stay as typed")
            << form("Сколько будет\r\n1 + 1?", {"2", "", "два", "3"}, {true, false, true})
            << question("Сколько будет\r\n1 + 1?", {"2#", "", "два#", "3"}, "101", sound, picture);
        // The tick is still kept as the mark "01"; only the # is left out.
        QTest::newRow("a tick next to an empty box keeps the option empty")
            << form("?", {}, {false, true}) << question("?", {}, "01", sound, picture);
        QTest::newRow("nothing is trimmed")
            << form(" ", {" "}, {true}) << question(" ", {" #"}, "1", sound, picture);
    }

    void storeQuestion_marksFilledTickedOptionsWithHash()
    {
        QFETCH(QuestionForm, form);
        QFETCH(Vopros, stored);
        // The sound and the picture are not the boxes' business.
        TestModel model = testOf("", {Vopros{}, question("", {"", "", "", "", "old option"},
                                                         "00001", "звук.wav", "рисунок.bmp")});
        model.CurrentQuestion = 2;

        // No row fills place five, so "old option" and its mark must disappear: a store replaces
        // all five places, not just the filled ones.
        Workflow::StoreQuestion(form, model);
        QCOMPARE(model.Questions[2], stored);
        QCOMPARE(model.Questions[1], Vopros{});
    }

    void storeQuestion_afterASave_unsavesOnlyWhenItChangesTheQuestion_data()
    {
        QTest::addColumn<QuestionForm>("form");
        QTest::addColumn<int>("testSaved");
        // The stored question, as ShowQuestion leaves it: "2" marked, "3" not.
        const QuestionForm shown = form("1 + 1?", {"2", "3"}, {true});
        QTest::newRow("unchanged") << shown << 1;
        QTest::newRow("text changed") << form("1 + 2?", {"2", "3"}, {true}) << 0;
        QTest::newRow("option changed") << form("1 + 1?", {"2", "4"}, {true}) << 0;
        QTest::newRow("mark moved") << form("1 + 1?", {"2", "3"}, {false, true}) << 0;
        QTest::newRow("option added") << form("1 + 1?", {"2", "3", "5"}, {true}) << 0;
    }

    void storeQuestion_afterASave_unsavesOnlyWhenItChangesTheQuestion()
    {
        QFETCH(QuestionForm, form);
        QFETCH(int, testSaved);
        TestModel model = testOf("", {question("1 + 1?", {"2", "3"}, "1")});
        model.CurrentQuestion = 1;
        model.TestSaved = 1;

        Workflow::StoreQuestion(form, model);
        // QCOMPARE wants the same type on both sides, hence the cast to the int of the column.
        QCOMPARE(int(model.TestSaved), testSaved);
        // Stored again unchanged, as paging through a saved test does, it stays as it was.
        model.TestSaved = 1;
        Workflow::StoreQuestion(form, model);
        QCOMPARE(int(model.TestSaved), 1);
    }
};

// The tests need no window, so a QCoreApplication is enough. The .moc include must follow because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestQuestionRules)
#include "tst_questionrules.moc"
