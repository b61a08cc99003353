/*
 * Drives the editor's question screen through its widgets and checks what a user would then see:
 * the question number, the typed fields, the focus, and which controls are enabled or visible.
 * init() starts the editor and names a test, so a case begins on a blank question 1, and cleanup()
 * stops it. The cases type through m_editor, press a button or trigger an action, then read the
 * screen back. A message that a step is to bring up has to be registered with prompts() before
 * that step.
 */
#include "editorfixture.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString noText = u"Введите текст вопроса"_s;
const QString fewOptions = u"Должны быть заполнены хотя бы два варианта ответа"_s;
const QString noMark = u"Должен быть отмечен правильный ответ"_s;
const QString wrongMark = u"Неверно отмечен правильный ответ"_s;

QString exclusion(int number)
{
    return u"Вопрос №%1 заполнен неверно\rИсключить его из теста?"_s.arg(number);
}

} // namespace

// Typing, checking and paging through questions in the real window.
class TestQuestions : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

    template <typename Control> Control *control(const QString &name) const
    {
        return m_editor.control<Control>(name);
    }
    QString number() const { return control<QLabel>(u"RxLabel3"_s)->text(); }
    bool enabled(const QString &button) const { return control<QWidget>(button)->isEnabled(); }

    // A question that passes every rule, told apart by its text.
    void typeGoodQuestion(const QString &text)
    {
        m_editor.typeQuestion(text, {u"да"_s, u"нет"_s}, {1});
    }

    // Types the questions in order, each followed by "Следующий вопрос", and stays on the blank
    // question after them.
    void typeQuestions(const QStringList &texts)
    {
        // A click on a complete last question stores it and appends the next, so four texts end on
        // a blank question 5.
        for (const QString &text : texts) {
            typeGoodQuestion(text);
            m_editor.click(u"BitBtn2"_s);
        }
    }

    // Both halves matter: the criteria box must have replaced the question box, so a screen
    // showing the two together counts as not finished.
    bool criteriaBoxShown() const
    {
        return control<QWidget>(u"GroupBox5"_s)->isVisible() &&
               !control<QWidget>(u"GroupBox1"_s)->isVisible();
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    void init()
    {
        QVERIFY(m_editor.start());
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
    }
    void cleanup() { m_editor.finish(); }

    // The blank question breaks the first three rules and is told only about its text; the row
    // with a single option has no tick either and is told only about the options. So the rows fix
    // the order in which the rules are tried, too.
    void nextQuestion_stopsAtTheFirstBrokenRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank question after naming")
            << QString() << QStringList() << QList<int>() << noText;
        QTest::newRow("text and only Edit3")
            << u"Сколько?"_s << QStringList{{}, {}, u"3"_s} << QList<int>() << fewOptions;
        QTest::newRow("options 1 and 4, no tick")
            << u"Сколько?"_s << QStringList{u"1"_s, {}, {}, u"4"_s} << QList<int>() << noMark;
        QTest::newRow("1 and 2 ticked, CheckBox3 ticked beside an empty Edit3")
            << u"Сколько?"_s << QStringList{u"1"_s, u"2"_s} << QList<int>{1, 2, 3} << wrongMark;
    }

    void nextQuestion_stopsAtTheFirstBrokenRule()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, options);
        QFETCH(QList<int>, marks);
        QFETCH(QString, message);
        m_editor.typeQuestion(text, options, marks);
        m_editor.prompts().expectNotice(message);
        m_editor.click(u"BitBtn2"_s);

        // A refused step leaves the screen as typed. The option list read back ends at the last
        // filled field: text in Edit3 alone gives two blanks and "3".
        QCOMPARE(number(), u"1"_s);
        QCOMPARE(m_editor.shownText(), text);
        QCOMPARE(m_editor.shownOptions(), options);
        QCOMPARE(m_editor.shownMarks(), marks);
        // Only the missing text moves the focus, to the field that needs filling; after the other
        // messages it stays on the clicked button.
        QCOMPARE(QApplication::focusWidget(),
                 message == noText ? control<QWidget>(u"Memo1"_s) : control<QWidget>(u"BitBtn2"_s));
        // Nothing was stored or added: the previous-question button still has nowhere to go.
        QVERIFY(!enabled(u"BitBtn1"_s));
    }

    void nextQuestion_onTheLast_appendsABlankOneAndPreviousShowsTheStoredOne()
    {
        // The options are picked for what storing could lose: a single space is still an option,
        // the gap at 4 keeps "#1" in fifth place, and its leading "#" must not be taken for the
        // mark, which is a trailing one.
        m_editor.typeQuestion(u"Сколько будет\n1/2 + 1/4?"_s,
                              {u"3/4"_s, u" "_s, u"2/6"_s, {}, u"#1"_s}, {1, 2});
        m_editor.click(u"BitBtn2"_s);

        QCOMPARE(number(), u"2"_s);
        QVERIFY(m_editor.shownText().isEmpty());
        QVERIFY(m_editor.shownOptions().isEmpty());
        QVERIFY(m_editor.shownMarks().isEmpty());
        QVERIFY(enabled(u"BitBtn1"_s));
        QVERIFY(enabled(u"BitBtn2"_s));
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(u"Memo1"_s));

        m_editor.click(u"BitBtn1"_s);
        QCOMPARE(number(), u"1"_s);
        QCOMPARE(m_editor.shownText(), u"Сколько будет\n1/2 + 1/4?"_s);
        // Stored with a trailing "#", the marked options come back without it, ticked.
        QCOMPARE(m_editor.shownOptions(), QStringList({u"3/4"_s, u" "_s, u"2/6"_s, {}, u"#1"_s}));
        QCOMPARE(m_editor.shownMarks(), QList<int>({1, 2}));
        QVERIFY(!enabled(u"BitBtn1"_s));
        QVERIFY(enabled(u"BitBtn2"_s));
    }

    void previousQuestion_storesAnIncompleteQuestionSilently()
    {
        typeQuestions({u"Первый"_s});
        // One option and no tick would stop the next-question command with a notice; going back is
        // expected to store the question without one.
        m_editor.typeQuestion(u"Второй, начатый"_s, {u"ответ"_s});
        m_editor.click(u"BitBtn1"_s);
        QCOMPARE(number(), u"1"_s);
        // Question 1 is complete, so moving forward is allowed, and it opens the stored question 2
        // instead of appending another.
        m_editor.click(u"BitBtn2"_s);
        QCOMPARE(number(), u"2"_s);
        QCOMPARE(m_editor.shownText(), u"Второй, начатый"_s);
        QCOMPARE(m_editor.shownOptions(), QStringList{u"ответ"_s});
    }

    void previousQuestion_onTheFirst_doesNothing()
    {
        typeGoodQuestion(u"Первый"_s);
        // Pressed directly: BitBtn1 is disabled on the first question, and click() does nothing on
        // a disabled button.
        control<QPushButton>(u"BitBtn1"_s)->click();
        QCOMPARE(number(), u"1"_s);
        QCOMPARE(m_editor.shownText(), u"Первый"_s);
    }

    void emptiedOption_isRemovedFromTheQuestion()
    {
        m_editor.typeQuestion(u"Сколько?"_s, {u"1"_s, u"2"_s, u"3"_s}, {1, 3});
        m_editor.click(u"BitBtn2"_s);
        m_editor.click(u"BitBtn1"_s);
        // Typing the question again with a shorter list empties the third field and its tick. The
        // next click stores this over the earlier version, and coming back shows what was stored,
        // not what was left on screen.
        m_editor.typeQuestion(u"Сколько?"_s, {u"1"_s, u"2"_s}, {1});
        m_editor.click(u"BitBtn2"_s);
        m_editor.click(u"BitBtn1"_s);
        QCOMPARE(m_editor.shownOptions(), QStringList({u"1"_s, u"2"_s}));
        QCOMPARE(m_editor.shownMarks(), QList<int>{1});
    }

    void remember_storesInPlaceOrSaysWhy()
    {
        m_editor.typeQuestion(u"Сколько?"_s, {u"1"_s});
        m_editor.prompts().expectNotice(fewOptions);
        m_editor.click(u"BitBtn3"_s);

        // BitBtn3 refuses a single option as the next-question command does, so the question is
        // completed before the second press, which must neither append a question nor move on.
        typeGoodQuestion(u"Сколько?"_s);
        m_editor.click(u"BitBtn3"_s);
        QCOMPARE(number(), u"1"_s);
        QVERIFY(!enabled(u"BitBtn1"_s));
        QCOMPARE(m_editor.shownText(), u"Сколько?"_s);
        QCOMPARE(m_editor.shownMarks(), QList<int>{1});
    }

    void finishing_withAllQuestionsGood_showsTheCriteriaBox()
    {
        typeQuestions({u"Первый"_s});
        // The last question is only typed; the finishing command itself has to take it from the
        // screen.
        typeGoodQuestion(u"Второй"_s);
        m_editor.click(u"Button6"_s);

        QVERIFY(criteriaBoxShown());
        for (const QString &member :
             {u"GroupBox7"_s, u"RxLabel1"_s, u"RxLabel3"_s, u"GroupBox2"_s, u"GroupBox3"_s,
              u"GroupBox4"_s, u"MediaPlayer1"_s, u"BitBtn1"_s, u"BitBtn2"_s, u"BitBtn3"_s,
              u"Button6"_s, u"Panel3"_s})
            QVERIFY2(!control<QWidget>(member)->isVisible(), qPrintable(member));
        QVERIFY(!control<QAction>(u"N3"_s)->isEnabled());
        QVERIFY(!control<QAction>(u"N8"_s)->isEnabled());

        // Finished, the command has nothing more to finish: its button is hidden.
        m_editor.prompts().expectNotice(u"Недостаточно информации для сохранения"_s);
        control<QAction>(u"N4"_s)->trigger();
        QVERIFY(criteriaBoxShown());
    }

    void finishing_withAnInvalidQuestionOnScreen_staysWithItsMessage()
    {
        m_editor.typeQuestion(u"Сколько?"_s, {u"1"_s, u"2"_s});
        m_editor.prompts().expectNotice(noMark);
        control<QAction>(u"N4"_s)->trigger();
        QVERIFY(!criteriaBoxShown());
        // A successful finish disables N3, so finding it enabled tells a refused command from a
        // finished one.
        QVERIFY(control<QAction>(u"N3"_s)->isEnabled());
    }

    void finishing_offersToRemoveABadlyFilledQuestion_data()
    {
        QTest::addColumn<QStringList>("typed");
        // Question numbers count from 1; a 0 in this column empties none.
        QTest::addColumn<int>("emptied");
        QTest::addColumn<int>("finishFrom");
        QTest::addColumn<int>("reported");
        QTest::addColumn<Prompts::Answer>("answer");
        // The blank question that the next-question command appended last, left with
        // "Предыдущий вопрос".
        const QStringList four{u"1"_s, u"2"_s, u"3"_s, u"4"_s};
        QTest::newRow("blank last question, Yes") << four << 0 << 4 << 5 << Prompts::Answer::Yes;
        QTest::newRow("blank last question, No") << four << 0 << 4 << 5 << Prompts::Answer::No;
        QTest::newRow("blank last question, close box")
            << four << 0 << 4 << 5 << Prompts::Answer::Closed;
        // Question 2 and the blank question 6 are both badly filled here; the one with the lower
        // number is reported.
        QTest::newRow("question 2 emptied, finished from 1, Yes")
            << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s} << 2 << 1 << 2
            << Prompts::Answer::Yes;
    }

    void finishing_offersToRemoveABadlyFilledQuestion()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, emptied);
        QFETCH(int, finishFrom);
        QFETCH(int, reported);
        QFETCH(Prompts::Answer, answer);
        typeQuestions(typed);
        // Starts on the blank question after the typed ones and goes back one per round. With five
        // typed, 2 to empty and 1 as the goal, rounds 6, 5 and 4 lead to question 3, round 3 opens
        // question 2 and empties it, and round 2 leaves it for question 1, which stores it empty.
        for (int place = int(typed.size()) + 1; place > finishFrom; --place) {
            // With emptied at 0 this would need place 1, which the loop never reaches.
            if (place == emptied + 1) {
                // Going back onto the question to empty, then leaving it backwards.
                m_editor.click(u"BitBtn1"_s);
                m_editor.typeQuestion({}, {});
                continue;
            }
            m_editor.click(u"BitBtn1"_s);
        }
        QCOMPARE(number(), QString::number(finishFrom));

        m_editor.prompts().expectQuestion(exclusion(reported), answer);
        m_editor.click(u"Button6"_s);
        // Closing the question counts as No: only Yes excludes the question and lets the finishing
        // go through.
        const bool removed = answer == Prompts::Answer::Yes;
        QCOMPARE(criteriaBoxShown(), removed);
        if (!removed) {
            // Refusing leaves the user on the question the command was given from, not on the
            // reported one.
            QCOMPARE(number(), QString::number(finishFrom));
            QVERIFY(control<QAction>(u"N3"_s)->isEnabled());
            // Kept, the question is reported again by the next finishing command.
            m_editor.prompts().expectQuestion(exclusion(reported), Prompts::Answer::No);
            m_editor.click(u"Button6"_s);
        }
    }

    void finishing_fromTheMenuBeforeNaming_saysThereIsNotEnough()
    {
        // init() has already named a test, so the editor is started afresh to get back to the
        // naming box, GroupBox6.
        m_editor.finish();
        QVERIFY(m_editor.start());
        m_editor.prompts().expectNotice(u"Недостаточно информации для сохранения"_s);
        control<QAction>(u"N4"_s)->trigger();
        QVERIFY(control<QGroupBox>(u"GroupBox6"_s)->isVisible());
    }
};

QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"
