/*
 * Drives the editor's real window from typed questions, through the grading boxes Edit7 to Edit10,
 * to the saved file and the closing panel, and checks both the screen and the bytes on disk. One
 * EditorFixture is shared by the whole class: init starts the editor before each test function or
 * data row, and cleanup finishes it. Controls are reached by object name, so the names in the
 * strings must match the form. A dialog's expected text and answer are registered before the click
 * that raises it. Saved files are checked by reading them into a TestModel, by comparing them with
 * composeTestFile's bytes, or by looking at their plain lines.
 */
#include "editorfixture.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "finishedtest.h"
#include "mediafixture.h"
#include "platform/cp1251.h"
#include "storage/testfile.h"
#include "testbuilders.h"
#include "testfilebytes.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Serves as the test's name, its folder and its file name at once; testFolder and testFile are
// built from it.
const QString testName = u"Дроби"_s;
const QString wrongCriteria = u"Неверно заполнены критерии оценки"_s;
// Which of these two closing questions appears tells a test whether the editor regards the work as
// saved: this one when nothing would be lost, the next one when something would.
const QString closeQuestion = u"Закрыть программу?"_s;
const QString closeUnsavedQuestion = u"Закрыть программу без сохранения?"_s;
const QStringList threeQuestions{u"Первый"_s, u"Второй"_s, u"Третий"_s};
// The \r breaks belong to the expected text, as in the other prompts of several lines; only the
// closing message uses \n.
const QString openQuestion =
    u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s;
const QString newTestQuestion =
    u"Если в редакторе остался несохраненный тест - он будет забыт\rПродолжить?"_s;

// A test of two questions saved before, in a folder of its own.
TestModel savedBefore(const std::string &time = "0.5")
{
    // The blank in " 2" is deliberate: viewing must show it and saving must write it back. The
    // time is a parameter so that a test which edits only the time can build the file it expects
    // from the same model.
    return testOf(
        u"Сложение",
        {question(u"1 + 1?", {u"2#"_s, u"3"_s}, "1"), question(u"2 + 2?", {u"4#"_s, u"5"_s}, "1")},
        {" 2", "1", "0", time});
}

// A question as a failure message can show it.
QString described(const Vopros &question)
{
    // Joining every field into one string lets a single comparison cover the whole question and
    // makes a failure print both sides in readable form.
    QStringList parts{Cp1251::toUnicode(question.QuestionText)};
    // Places count from 1. Empty places are listed too, so an option that has shifted to another
    // place shows up as a difference.
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        parts.append(u"%1%2"_s.arg(Cp1251::toUnicode(question.answer(place)),
                                   question.correct(place) ? u" (marked)"_s : QString()));
    }
    parts.append(Cp1251::toUnicode(question.SoundFile));
    parts.append(Cp1251::toUnicode(question.PictureFile));
    return parts.join(u" | "_s);
}

QString closingMessage(const QString &folder)
{
    // The folder is expected in the platform's own notation, with backslashes on Windows, while
    // the paths used for reading keep forward slashes.
    return u"Ваш тест сохранен в каталоге:\n"_s + QDir::toNativeSeparators(folder) +
           u"\nДо новых встреч"_s;
}

} // namespace

// The criteria box, the save and the closing panel in the real window.
class TestCriteria : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

    // The name must belong to an existing control of the requested type: shown and the grading
    // helpers use the returned pointer at once.
    template <typename Control> Control *control(const QString &name) const
    {
        return m_editor.control<Control>(name);
    }
    bool shown(const QString &name) const { return control<QWidget>(name)->isVisible(); }
    QWidget *focus() const { return QApplication::focusWidget(); }
    QString testFolder() const { return m_editor.inStart(testName); }
    // Until a save goes through, the file yields no bytes, so the tests compare readFile of this
    // path with an empty array to prove that nothing was written.
    QString testFile() const { return QDir(testFolder()).filePath(testName + u".kvz"_s); }

    // Leaves the editor on the criteria box with the grading boxes still to be filled. The result
    // has to be verified by the caller, since the steps after it rely on that box being open.
    bool finishThree() { return FinishedTest::finish(m_editor, testName, threeQuestions); }

    // The texts come in box order: the thresholds for marks 5, 4 and 3, then the minutes per
    // question.
    QStringList gradingTexts() const
    {
        QStringList texts;
        for (int box = 7; box <= 10; ++box)
            texts.append(control<QLineEdit>(u"Edit%1"_s.arg(box))->text());
        return texts;
    }
    // True only if all four boxes are read-only. A false result says no more than that at least
    // one is editable, so a test that needs them all editable has to look at each box.
    bool gradingReadOnly() const
    {
        bool readOnly = true;
        for (int box = 7; box <= 10; ++box)
            readOnly = readOnly && control<QLineEdit>(u"Edit%1"_s.arg(box))->isReadOnly();
        return readOnly;
    }

    // Writes the test saved before and opens it from the start-up screen; its path, or empty.
    QString openSavedBefore()
    {
        const QString folder = m_editor.inStart(u"Сложение"_s);
        const QString path = QDir(folder).filePath(u"Сложение.kvz"_s);
        if (!QDir().mkpath(folder) || !WriteTestFile(path, savedBefore()).ok)
            return QString();
        // Both answers have to be in place before trigger(), which runs the command: first the
        // question about forgetting the current test, then the file dialog that picks the path.
        m_editor.prompts().expectQuestion(openQuestion, Prompts::Answer::Yes);
        m_editor.prompts().expectOpenFile(u"Файлы тестов (*.kvz)"_s, path);
        control<QAction>(u"N3"_s)->trigger();
        return path;
    }

    // The three questions as the save writes them, with these grading texts.
    QByteArray threeQuestionFile(const Criteria &criteria) const
    {
        // The two options and the marks "10", first right and second wrong, must match what
        // FinishedTest::finish types, or the byte comparisons fail. The expected bytes come from
        // composeTestFile, so these comparisons check what the editor hands over rather than the
        // file format itself.
        std::vector<Vopros> questions;
        for (const QString &text : threeQuestions)
            questions.push_back(question(text, {u"да"_s, u"нет"_s}, "10"));
        return composeTestFile(testOf(testName, questions, criteria));
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    // Qt Test skips the test function when this check fails, so no test runs against a window that
    // did not start.
    void init() { QVERIFY(m_editor.start()); }
    // Runs even after a failed check has left a test function early, so the tests themselves need
    // no tidying up.
    void cleanup() { m_editor.finish(); }

    // Mixes the cases that could get lost on the way: a question of two lines, a picture, a sound,
    // an option left empty between two others, and two right answers.
    void wholeRoad_theFileReadBackHoldsWhatWasTyped()
    {
        QVERIFY(m_editor.nameTest(testName));
        // The last list holds the places of the right options, counted from 1. The \n typed here
        // is expected as \r\n in the file.
        m_editor.typeQuestion(u"Сколько будет\n1/2 + 1/4?"_s, {u"3/4"_s, u"2/6"_s, u"1"_s}, {1});
        m_editor.prompts().expectOpenPicture(mediaFixture(u"flag.bmp"_s));
        m_editor.click(u"Button3"_s);
        m_editor.click(u"BitBtn2"_s);
        m_editor.typeQuestion(u"Столица России?"_s, {u"Москва"_s, u"Казань"_s}, {1});
        m_editor.prompts().expectOpenFile(u"Звуковые файлы (*.wav)"_s, mediaFixture(u"tone.wav"_s));
        m_editor.click(u"Button1"_s);
        m_editor.click(u"BitBtn2"_s);
        // Place 2 stays empty on the screen, where the options read 2, blank, 4 with marks 1 and
        // 3. The file closes the gap: 4 is read back at place 2, and the marks become "11".
        m_editor.typeQuestion(u"Какие числа чётные?"_s, {u"2"_s, {}, u"4"_s}, {1, 3});

        // Back to the first question and forth again to the last.
        m_editor.click(u"BitBtn1"_s);
        m_editor.click(u"BitBtn1"_s);
        QCOMPARE(m_editor.shownText(), u"Сколько будет\n1/2 + 1/4?"_s);
        QCOMPARE(m_editor.shownMarks(), QList<int>{1});
        QVERIFY(shown(u"Image1"_s));
        m_editor.click(u"BitBtn2"_s);
        QCOMPARE(control<QLabel>(u"Label2"_s)->text(), u"tone.wav"_s);
        QVERIFY(shown(u"MediaPlayer1"_s));
        m_editor.click(u"BitBtn2"_s);
        QCOMPARE(m_editor.shownOptions(), QStringList({u"2"_s, {}, u"4"_s}));
        QCOMPARE(m_editor.shownMarks(), QList<int>({1, 3}));

        // Button6 ends the typing and opens the criteria box, where Label11 counts the questions.
        // Button5 then saves and brings up the closing panel.
        m_editor.click(u"Button6"_s);
        QCOMPARE(control<QLabel>(u"Label11"_s)->text(), u"3"_s);
        FinishedTest::enterCriteria(m_editor, u"3"_s, u"2"_s, u"1"_s, u"0.5"_s);
        m_editor.click(u"Button5"_s);
        QVERIFY(shown(u"Panel1"_s));

        TestModel read;
        QVERIFY(ReadTestFile(testFile(), read).isRead());
        QCOMPARE(Cp1251::toUnicode(read.TestName), testName);
        QCOMPARE(read.QuestionCount, 3);
        QCOMPARE(read.criteria, Criteria({"3", "2", "1", "0.5"}));
        // Marked options come back with their "#"; an empty place is not kept in place.
        const Vopros typed[] = {
            question(u"Сколько будет\r\n1/2 + 1/4?", {u"3/4#"_s, u"2/6"_s, u"1"_s}, "1", {},
                     u"flag.bmp"),
            question(u"Столица России?", {u"Москва#"_s, u"Казань"_s}, "1", u"tone.wav"),
            question(u"Какие числа чётные?", {u"2#"_s, u"4#"_s}, "11"),
        };
        // Questions in the model are numbered from 1, the array from 0, hence the i - 1.
        for (std::size_t i = 1; i <= 3; ++i)
            QCOMPARE(described(read.Questions.at(i)), described(typed[i - 1]));
        // The list is exact: the picture and the sound must have been copied beside the test file,
        // and nothing else may be left there.
        QCOMPARE(EditorFixture::entriesOf(testFolder()),
                 QStringList({u"flag.bmp"_s, u"tone.wav"_s, testName + u".kvz"_s}));
    }

    void removalThenSave_writesTheQuestionsLeft_data()
    {
        QTest::addColumn<QStringList>("typed");
        // The next-question command after the last question too, which leaves a blank one.
        QTest::addColumn<bool>("blankLast");
        // The number of the question to empty, counted from 1; 0 means none.
        QTest::addColumn<int>("emptied");
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("a blank last question left backwards")
            << threeQuestions << true << 0 << threeQuestions;
        QTest::newRow("question 2 emptied: the later ones move down")
            << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s} << false << 2
            << QStringList{u"1"_s, u"3"_s, u"4"_s, u"5"_s};
    }

    // Leaves one unusable question in the test, agrees to its removal on finishing, and checks
    // that the count, the screen and the file agree on what remains.
    void removalThenSave_writesTheQuestionsLeft()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, blankLast);
        QFETCH(int, emptied);
        QFETCH(QStringList, saved);
        QVERIFY(m_editor.nameTest(testName));
        for (qsizetype i = 0; i < typed.size(); ++i) {
            // The editor already stands on question 1 after naming the test, so the next-question
            // button is needed only from the second question on.
            if (i > 0)
                m_editor.click(u"BitBtn2"_s);
            m_editor.typeQuestion(typed[i], {u"да"_s, u"нет"_s}, {1});
        }
        if (blankLast)
            m_editor.click(u"BitBtn2"_s);
        // Back to question 1, emptying one on the way.
        const qsizetype last = typed.size() + (blankLast ? 1 : 0);
        // In the first row last is 3 + 1 = 4, so three presses lead from the blank question 4 to
        // question 1. In the second it is 5, with four presses, and question 2 is emptied while it
        // is shown, before the press that leaves it.
        for (qsizetype number = last; number > 1; --number) {
            if (number == emptied)
                m_editor.typeQuestion({}, {});
            m_editor.click(u"BitBtn1"_s);
        }
        // The number the editor should name: the emptied question, here 2, or else the blank one
        // after the typed ones, 3 + 1 = 4.
        const int reported = emptied ? emptied : int(typed.size()) + 1;
        m_editor.prompts().expectQuestion(
            u"Вопрос №%1 заполнен неверно\rИсключить его из теста?"_s.arg(reported),
            Prompts::Answer::Yes);
        m_editor.click(u"Button6"_s);
        QCOMPARE(control<QLabel>(u"Label11"_s)->text(), QString::number(saved.size()));

        // Back on question 1, the test is whole; finishing again asks nothing.
        m_editor.click(u"Button2"_s);
        QCOMPARE(m_editor.shownText(), typed.first());
        m_editor.click(u"Button6"_s);
        // The thresholds 1, 0 and -1 fall strictly and do not exceed the number of questions, so
        // they pass for both rows.
        FinishedTest::enterCriteria(m_editor, u"1"_s, u"0"_s, u"-1"_s);
        m_editor.click(u"Button5"_s);
        QVERIFY(shown(u"Panel1"_s));

        TestModel read;
        QVERIFY(ReadTestFile(testFile(), read).isRead());
        QStringList texts;
        // QuestionCount is itself the number of the last question, so the loop includes it.
        for (std::size_t i = 1; i <= read.QuestionCount; ++i)
            texts.append(Cp1251::toUnicode(read.Questions.at(i).QuestionText));
        QCOMPARE(texts, saved);
    }

    void controls_atTheirDesignPlacesWithTextsAndHints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        const QString box = u"GroupBox5"_s;
        const QString panel = u"Panel1"_s;
        const QString correct = u"правильных ответ (-а,-ов)"_s;
        // A text or hint left out is expected to be empty, not ignored. Label11, Label8 and the
        // edit boxes therefore have to be blank when the window starts. The name doubles as the
        // row's tag.
        auto row = [](const QString &name, const QString &parent, QRect place,
                      const QString &text = QString(), const QString &hint = QString()) {
            QTest::newRow(qPrintable(name)) << name << parent << place << text << hint;
        };
        auto threshold = [](int mark) {
            return u"За сколько правильных ответов нужно ставить оценку \"%1\""_s.arg(mark);
        };
        // Places are relative to the parent in design units; designPlace turns them into the
        // coordinates that are compared.
        row(u"Label9"_s, box, {42, 32, 131, 19}, u"Всего вопросов в тесте - "_s);
        row(u"Label11"_s, box, {178, 32, 79, 19});
        // Labels as wide as their texts: only their places are fixed.
        row(u"Label1"_s, box, {42, 70, 0, 0}, u"Оценка 5 - за"_s);
        row(u"Edit7"_s, box, {114, 68, 75, 21}, {}, threshold(5));
        row(u"Label5"_s, box, {194, 70, 0, 0}, correct);
        row(u"Label3"_s, box, {42, 98, 0, 0}, u"Оценка 4 - за"_s);
        row(u"Edit8"_s, box, {114, 96, 75, 21}, {}, threshold(4));
        row(u"Label6"_s, box, {194, 98, 0, 0}, correct);
        row(u"Label4"_s, box, {42, 126, 0, 0}, u"Оценка 3 - за"_s);
        row(u"Edit9"_s, box, {114, 124, 75, 21}, {}, threshold(3));
        row(u"Label7"_s, box, {194, 126, 0, 0}, correct);
        row(u"Label12"_s, box, {42, 176, 0, 0}, u"Время, отводимое на один вопрос, в минутах:"_s);
        row(u"Edit10"_s, box, {292, 172, 75, 21}, {},
            u"Время, которое будет отводиться на каждый \r\nотдельный вопрос теста (в минутах)."
            u"\r\nНапример: 3\r\nДопустимы дробные значения .\r\nНапример: 0.5\r\n(Для "
            u"отделения целой части числа от дробной используйте точку)"_s);
        row(u"Button2"_s, box, {206, 224, 75, 21}, u"Назад"_s,
            u"Возврат в режим просмотра и редактирования теста"_s);
        row(u"Button5"_s, box, {292, 224, 75, 21}, u"Сохранить"_s, u"Сохранение теста"_s);
        // From here on the places count from the corner of the closing panel instead of the
        // criteria box.
        row(u"Bevel3"_s, panel, {4, 4, 491, 85});
        row(u"Label8"_s, panel, {10, 8, 479, 51});
        row(u"Button9"_s, panel, {166, 62, 75, 21}, u"Назад"_s);
        row(u"Button7"_s, panel, {258, 62, 75, 21}, u"Выход"_s);
    }

    void controls_atTheirDesignPlacesWithTextsAndHints()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        // The local variable hides the helper of the same name, so the fixture is asked directly.
        const QWidget *control = m_editor.control<QWidget>(name);
        QVERIFY(control);
        QCOMPARE(EditorFixture::placeOf(control, place), EditorFixture::designPlace(parent, place));
        // Reading the text as a property lets one check serve labels, buttons and edit boxes
        // alike. A widget without such a property gives an empty string, which matches a row with
        // no text.
        QCOMPARE(control->property("text").toString(), text);
        QCOMPARE(control->toolTip(), hint);
    }

    void gradingBoxes_haveTheirFonts_data()
    {
        QTest::addColumn<QString>("name");
        // A QFont is sized either in pixels or in points and reports -1 for the other, so each row
        // has one real size and one -1.
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("Edit7, 7 pixels high") << u"Edit7"_s << 7 << -1;
        QTest::newRow("Edit8, 7 pixels high") << u"Edit8"_s << 7 << -1;
        QTest::newRow("Edit9, the window's 8 points") << u"Edit9"_s << -1 << 8;
        QTest::newRow("Edit10, the window's 8 points") << u"Edit10"_s << -1 << 8;
    }

    void gradingBoxes_haveTheirFonts()
    {
        QFETCH(QString, name);
        QFETCH(int, pixelSize);
        QFETCH(int, pointSize);
        const QFont font = control<QWidget>(name)->font();
        // family() gives the requested name, not the font found for it, so the check also holds
        // where that font is not installed.
        QCOMPARE(font.family(), u"MS Sans Serif"_s);
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.pointSize(), pointSize);
    }

    void gradingBoxes_areNamedAfterTheirLabelsForScreenReaders_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("Edit7") << u"Edit7"_s << u"Оценка 5 - за"_s;
        QTest::newRow("Edit8") << u"Edit8"_s << u"Оценка 4 - за"_s;
        QTest::newRow("Edit9") << u"Edit9"_s << u"Оценка 3 - за"_s;
        QTest::newRow("Edit10") << u"Edit10"_s << u"Время, отводимое на один вопрос, в минутах:"_s;
    }

    // Asks the accessibility interface, as a screen reader would, so it does not matter whether
    // the name comes from a label's buddy link or was set on the box itself.
    void gradingBoxes_areNamedAfterTheirLabelsForScreenReaders()
    {
        QFETCH(QString, box);
        QFETCH(QString, name);
        // Qt keeps ownership of the interface, so it is not deleted here. The result is null for
        // an object that has none.
        QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(control<QWidget>(box));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void countLabels_blueAndVerticallyCentred()
    {
        for (const QString &name : {u"Label9"_s, u"Label11"_s}) {
            const auto *label = control<QLabel>(name);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
            // The mask drops the horizontal part, which is left free for these two labels. Label8
            // below is compared whole, so it has to be centred both ways.
            QCOMPARE(label->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
        }
        QCOMPARE(control<QLabel>(u"Label8"_s)->alignment(), Qt::AlignCenter);
    }

    void finishing_showsTheQuestionCountWithTheFocusInEdit7()
    {
        QVERIFY(finishThree());
        QCOMPARE(control<QLabel>(u"Label11"_s)->text(), u"3"_s);
        QCOMPARE(focus(), control<QWidget>(u"Edit7"_s));
        QVERIFY(!shown(u"Panel1"_s));
        // Each box is checked by itself, because one that stayed locked would be hidden by a
        // combined answer.
        for (const QString &box : {u"Edit7"_s, u"Edit8"_s, u"Edit9"_s, u"Edit10"_s})
            QVERIFY(!control<QLineEdit>(box)->isReadOnly());
    }

    void finishing_afterARemoval_countsTheQuestionsLeft()
    {
        QVERIFY(m_editor.nameTest(testName));
        for (const QString &text : threeQuestions) {
            m_editor.typeQuestion(text, {u"да"_s, u"нет"_s}, {1});
            // Pressed after the last question as well, which opens a blank question 4.
            m_editor.click(u"BitBtn2"_s);
        }
        // Left blank backwards, question 4 is offered for removal.
        m_editor.click(u"BitBtn1"_s);
        m_editor.prompts().expectQuestion(u"Вопрос №4 заполнен неверно\rИсключить его из теста?"_s,
                                          Prompts::Answer::Yes);
        m_editor.click(u"Button6"_s);
        QVERIFY(shown(u"GroupBox5"_s));
        QCOMPARE(control<QLabel>(u"Label11"_s)->text(), u"3"_s);
    }

    // Tab and Enter take different roads: Tab goes from Edit9 to the two buttons and reaches
    // Edit10 last, while Enter goes from Edit9 straight to Edit10.
    void tab_goesThroughTheBoxInItsOrder()
    {
        QVERIFY(finishThree());
        QStringList order{focus()->objectName()};
        for (int i = 0; i < 5; ++i) {
            // The focus is looked up anew for every press, since the previous one has moved it.
            // Five presses from Edit7 visit the other five controls.
            QTest::keyClick(focus(), Qt::Key_Tab);
            order.append(focus()->objectName());
        }
        QCOMPARE(order, QStringList({u"Edit7"_s, u"Edit8"_s, u"Edit9"_s, u"Button5"_s, u"Button2"_s,
                                     u"Edit10"_s}));
    }

    void enterInAGradingBox_movesOnWithoutSaving_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("next");
        QTest::newRow("Edit7 to Edit8") << u"Edit7"_s << u"Edit8"_s;
        QTest::newRow("Edit8 to Edit9") << u"Edit8"_s << u"Edit9"_s;
        QTest::newRow("Edit9 to Edit10, not to the save button") << u"Edit9"_s << u"Edit10"_s;
        QTest::newRow("Edit10 to the save button, which it does not press")
            << u"Edit10"_s << u"Button5"_s;
    }

    void enterInAGradingBox_movesOnWithoutSaving()
    {
        QFETCH(QString, box);
        QFETCH(QString, next);
        QVERIFY(finishThree());
        // Valid texts: a save pressed by the Enter would go through.
        FinishedTest::enterCriteria(m_editor, u"3"_s, u"2"_s, u"1"_s, u"0.5"_s);
        auto *edit = control<QLineEdit>(box);
        edit->setFocus();
        const QString before = edit->text();
        QTest::keyClick(edit, Qt::Key_Return);

        QCOMPARE(focus(), control<QWidget>(next));
        QCOMPARE(edit->text(), before);
        QVERIFY(shown(u"GroupBox5"_s));
        // No bytes in the file means that the Enter did not trigger a save.
        QCOMPARE(readFile(testFile()), QByteArray());
    }

    void clickInTheBox_putsTheFocusInEdit7OnlyOffItsControls_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("focused");
        // The points are in the coordinates of the clicked widget, not of the window.
        QTest::newRow("an empty spot of the box")
            << u"GroupBox5"_s << QPoint(20, 260) << u"Edit7"_s;
        QTest::newRow("a label of the box") << u"Label12"_s << QPoint(5, 5) << u"Edit10"_s;
    }

    void clickInTheBox_putsTheFocusInEdit7OnlyOffItsControls()
    {
        QFETCH(QString, target);
        QFETCH(QPoint, at);
        QFETCH(QString, focused);
        QVERIFY(finishThree());
        // Starting from Edit10 gives both rows a meaning: the click on the empty spot has to move
        // the focus to Edit7, and the click on the label must leave it in Edit10.
        control<QWidget>(u"Edit10"_s)->setFocus();
        QTest::mouseClick(control<QWidget>(target), Qt::LeftButton, {}, at);
        QCOMPARE(focus()->objectName(), focused);
    }

    void save_withBrokenCriteria_saysWhyAndStays_data()
    {
        QTest::addColumn<QStringList>("criteria");
        QTest::addColumn<QString>("message");
        QTest::newRow("4 of 3 questions")
            << QStringList{u"4"_s, u"2"_s, u"1"_s, {}}
            << u"Количество вопросов в Вашем тесте - 3.\rКоличество правильных ответов не может "
               u"привышать этого числа."_s;
        // Equal thresholds are refused: each has to be lower than the one before it.
        QTest::newRow("3, 3, 1") << QStringList{u"3"_s, u"3"_s, u"1"_s, {}} << wrongCriteria;
        // Only the blank after the number is refused here; a blank before it, as in " 3", is
        // accepted and saved as typed.
        QTest::newRow("a blank after 3")
            << QStringList{u"3 "_s, u"2"_s, u"1"_s, {}} << wrongCriteria;
        QTest::newRow("a time with a comma")
            << QStringList{u"3"_s, u"2"_s, u"1"_s, u"0,5"_s}
            << u"Неверно введено время.\rДолжно быть введено одно целое или дробное число.\rЦелая "
               u"числа от дробной отделяется точкой."_s;
    }

    void save_withBrokenCriteria_saysWhyAndStays()
    {
        QFETCH(QStringList, criteria);
        QFETCH(QString, message);
        QVERIFY(finishThree());
        // Each row must hold four texts, in the order of Edit7 to Edit10; an empty time still
        // needs its entry.
        FinishedTest::enterCriteria(m_editor, criteria[0], criteria[1], criteria[2], criteria[3]);
        m_editor.prompts().expectNotice(message);
        m_editor.click(u"Button5"_s);

        QVERIFY(shown(u"GroupBox5"_s));
        QVERIFY(!shown(u"Panel1"_s));
        // The refused texts have to stay in the boxes so that they can be corrected. The index 0
        // to 3 maps to Edit7 to Edit10.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(control<QLineEdit>(u"Edit%1"_s.arg(7 + i))->text(), criteria[i]);
        QCOMPARE(readFile(testFile()), QByteArray());
        // Still unsaved: closing offers to throw the test away.
        m_editor.prompts().expectQuestion(closeUnsavedQuestion, Prompts::Answer::No);
        // The answer No keeps the window open; it is the wording of the question that shows the
        // test still counts as unsaved.
        m_editor.form().close();
    }

    // The file is read line by line, and the options follow a line "Ответы:". An option with
    // exactly that text would be taken for the key, so the save has to refuse it.
    void save_ofAValueThatReadsAsAKey_namesItAndStays()
    {
        QVERIFY(m_editor.nameTest(testName));
        // Option 2 is the marked one on purpose. Marking option 1 would add "#" to its line, which
        // would then differ from the key.
        m_editor.typeQuestion(u"Какое слово служебное?"_s, {u"Ответы:"_s, u"нет"_s}, {2});
        m_editor.click(u"Button6"_s);
        FinishedTest::enterCriteria(m_editor, u"1"_s, u"0"_s, u"-1"_s);
        m_editor.prompts().expectNotice(u"Вопрос №1: вариант ответа 1 совпадает со служебным "
                                        u"словом \"Ответы:\" файла теста.\rИзмените его."_s);
        m_editor.click(u"Button5"_s);

        QVERIFY(shown(u"GroupBox5"_s));
        QVERIFY(!shown(u"Panel1"_s));
        QCOMPARE(readFile(testFile()), QByteArray());
        // Back on the question, the option can be corrected and the test saved.
        m_editor.click(u"Button2"_s);
        m_editor.typeQuestion(u"Какое слово служебное?"_s, {u"Ответы"_s, u"нет"_s}, {2});
        m_editor.click(u"Button6"_s);
        // The criteria typed before the refused save are still in their boxes, so this save needs
        // no new ones.
        m_editor.click(u"Button5"_s);
        QVERIFY(shown(u"Panel1"_s));
    }

    void save_writesTheTestAsTypedAndTellsWhereItLies()
    {
        QVERIFY(finishThree());
        // The blank before the 3 has to reach the file unchanged, as the byte comparison at the
        // end shows.
        FinishedTest::enterCriteria(m_editor, u" 3"_s, u"2"_s, u"1"_s, u"0.5"_s);
        m_editor.click(u"Button5"_s);

        QVERIFY(shown(u"Panel1"_s));
        QVERIFY(!shown(u"GroupBox5"_s));
        QCOMPARE(control<QLabel>(u"Label8"_s)->text(), closingMessage(testFolder()));
        QCOMPARE(focus(), control<QWidget>(u"Button7"_s));
        QCOMPARE(readFile(testFile()), threeQuestionFile({" 3", "2", "1", "0.5"}));
    }

    void closingPanelBack_andSaveAgain_rewritesTheFile()
    {
        QVERIFY(finishThree());
        FinishedTest::enterCriteria(m_editor, u"3"_s, u"2"_s, u"1"_s);
        m_editor.click(u"Button5"_s);
        m_editor.click(u"Button9"_s);

        QVERIFY(shown(u"GroupBox5"_s));
        QVERIFY(!shown(u"Panel1"_s));
        QCOMPARE(focus(), control<QWidget>(u"Edit7"_s));
        QCOMPARE(control<QLineEdit>(u"Edit7"_s)->text(), u"3"_s);
        // The third threshold and the time differ from the first save, so a file that was not
        // rewritten would fail the comparison below.
        FinishedTest::enterCriteria(m_editor, u"3"_s, u"2"_s, u"0"_s, u"1.5"_s);
        m_editor.click(u"Button5"_s);

        QVERIFY(shown(u"Panel1"_s));
        QCOMPARE(control<QLabel>(u"Label8"_s)->text(), closingMessage(testFolder()));
        QCOMPARE(readFile(testFile()), threeQuestionFile({"3", "2", "0", "1.5"}));
    }

    // The way back depends on where Button6 was pressed: finished from question 3 it returns to 3,
    // finished from question 1 it returns to 1.
    void criteriaBoxBack_showsTheQuestionFinishedFrom()
    {
        QVERIFY(finishThree());
        // From the criteria box back to question 3, then back twice more and finish from 1.
        m_editor.click(u"Button2"_s);
        QCOMPARE(control<QLabel>(u"RxLabel3"_s)->text(), u"3"_s);
        m_editor.click(u"BitBtn1"_s);
        m_editor.click(u"BitBtn1"_s);
        m_editor.click(u"Button6"_s);
        QVERIFY(shown(u"GroupBox5"_s));
        m_editor.click(u"Button2"_s);

        QVERIFY(!shown(u"GroupBox5"_s));
        for (const QString &member : {u"GroupBox7"_s, u"RxLabel1"_s, u"RxLabel3"_s, u"GroupBox1"_s,
                                      u"GroupBox2"_s, u"GroupBox3"_s, u"GroupBox4"_s, u"BitBtn1"_s,
                                      u"BitBtn2"_s, u"BitBtn3"_s, u"Button6"_s})
            QVERIFY2(shown(member), qPrintable(member));
        // The question has no sound, so the player must stay hidden although the rest of the
        // question screen is back.
        QVERIFY(!shown(u"MediaPlayer1"_s));
        QCOMPARE(control<QLabel>(u"RxLabel3"_s)->text(), u"1"_s);
        QCOMPARE(m_editor.shownText(), u"Первый"_s);
        QCOMPARE(focus(), control<QWidget>(u"Memo1"_s));
        QVERIFY(!control<QWidget>(u"BitBtn1"_s)->isEnabled());
        QVERIFY(control<QAction>(u"N3"_s)->isEnabled());
        QVERIFY(control<QAction>(u"N8"_s)->isEnabled());
        // The working directory belongs to the whole process; it is expected to be the test's
        // folder even though nothing has been saved yet.
        QCOMPARE(QDir::currentPath(), testFolder());
    }

    void exitOnTheClosingPanel_asksOnlyWhetherToClose_data()
    {
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::newRow("Yes") << Prompts::Answer::Yes;
        QTest::newRow("No") << Prompts::Answer::No;
    }

    // After a save there is nothing to lose, so the exit button asks the plain question. Yes
    // closes the window, No leaves it open, and neither may touch the file.
    void exitOnTheClosingPanel_asksOnlyWhetherToClose()
    {
        QFETCH(Prompts::Answer, answer);
        QVERIFY(FinishedTest::saveNewTest(m_editor, testName));
        const QByteArray saved = readFile(testFile());
        m_editor.prompts().expectQuestion(closeQuestion, answer);
        m_editor.click(u"Button7"_s);

        QCOMPARE(m_editor.form().isVisible(), answer != Prompts::Answer::Yes);
        QCOMPARE(readFile(testFile()), saved);
    }

    void gradingTextChangedAfterASave_makesClosingAskAboutTheLoss_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("question");
        QTest::newRow("back to the box, nothing typed") << QString() << closeQuestion;
        QTest::newRow("back to the box, a time typed") << u"5"_s << closeUnsavedQuestion;
    }

    // Going back to the criteria box does not by itself make the test unsaved; only a changed text
    // does. Typing 5 as the time is enough to switch the closing question.
    void gradingTextChangedAfterASave_makesClosingAskAboutTheLoss()
    {
        QFETCH(QString, typed);
        QFETCH(QString, question);
        QVERIFY(FinishedTest::saveNewTest(m_editor, testName));
        const QByteArray saved = readFile(testFile());
        m_editor.click(u"Button9"_s);
        EditorFixture::type(control<QLineEdit>(u"Edit10"_s), typed);
        m_editor.prompts().expectQuestion(question, Prompts::Answer::Yes);
        m_editor.form().close();

        QVERIFY(!m_editor.form().isVisible());
        // The saved file is never what closing cleans up.
        QCOMPARE(readFile(testFile()), saved);
    }

    void viewing_showsTheCriteriaReadOnlyAndItsExitWritesNothing_data()
    {
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::newRow("Yes: closes") << Prompts::Answer::Yes;
        QTest::newRow("No: stays, and back goes on viewing") << Prompts::Answer::No;
    }

    // A test that was opened but not switched to editing shows its criteria locked, and Button5
    // offers an exit in place of the save.
    void viewing_showsTheCriteriaReadOnlyAndItsExitWritesNothing()
    {
        QFETCH(Prompts::Answer, answer);
        const QString path = openSavedBefore();
        QVERIFY(!path.isEmpty());
        const QByteArray opened = readFile(path);
        m_editor.click(u"Button6"_s);

        QVERIFY(shown(u"GroupBox5"_s));
        // The blank in " 2" must survive reading and display.
        QCOMPARE(gradingTexts(), QStringList({u" 2"_s, u"1"_s, u"0"_s, u"0.5"_s}));
        QVERIFY(gradingReadOnly());
        QCOMPARE(control<QLabel>(u"Label11"_s)->text(), u"2"_s);
        QCOMPARE(control<QPushButton>(u"Button5"_s)->text(), u"Выход"_s);
        m_editor.prompts().expectQuestion(closeQuestion, answer);
        m_editor.click(u"Button5"_s);

        QCOMPARE(readFile(path), opened);
        QCOMPARE(m_editor.form().isVisible(), answer != Prompts::Answer::Yes);
        // After Yes the window is closed, and the remaining steps need it open.
        if (answer == Prompts::Answer::Yes)
            return;
        QVERIFY(shown(u"GroupBox5"_s));
        QVERIFY(!shown(u"Panel1"_s));
        m_editor.click(u"Button2"_s);
        QVERIFY(shown(u"GroupBox1"_s));
        // The button still offers to start editing, so answering No has left the editor in viewing
        // mode.
        QCOMPARE(control<QPushButton>(u"BitBtn3"_s)->text(), u"Изменить"_s);
    }

    void openedAndEdited_isSavedBackIntoItsOwnFile()
    {
        const QString path = openSavedBefore();
        QVERIFY(!path.isEmpty());
        // Switches the opened test from viewing to editing; without it the criteria boxes would
        // stay read-only and Button5 would not save.
        m_editor.click(u"BitBtn3"_s);
        m_editor.click(u"Button6"_s);
        QVERIFY(shown(u"GroupBox5"_s));
        QVERIFY(!control<QLineEdit>(u"Edit10"_s)->isReadOnly());
        // Only the time changes, from 0.5 to 1, so comparing with savedBefore("1") also proves
        // that the questions and thresholds came through untouched.
        FinishedTest::enterCriteria(m_editor, u" 2"_s, u"1"_s, u"0"_s, u"1"_s);
        m_editor.click(u"Button5"_s);

        QVERIFY(shown(u"Panel1"_s));
        QCOMPARE(control<QLabel>(u"Label8"_s)->text(),
                 closingMessage(m_editor.inStart(u"Сложение"_s)));
        QCOMPARE(readFile(path), composeTestFile(savedBefore("1")));
    }

    void optionEndingInTheMark_isSavedAsTickedOrNot_data()
    {
        QTest::addColumn<bool>("ticked");
        // The first two option lines of the file, unscrambled.
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("unticked C#: a blank after it")
            << false << QList<QByteArray>{"C# ", "Java#"};
        QTest::newRow("ticked C#: its own # and the mark")
            << true << QList<QByteArray>{"C##", "Java"};
    }

    // A "#" at the end of an option's line marks it as right, so an option that itself ends in "#"
    // needs care. Unticked, "C#" would be read back as a ticked "C"; the blank written after it
    // prevents that. Ticked, it gets a second "#", giving "C##".
    void optionEndingInTheMark_isSavedAsTickedOrNot()
    {
        QFETCH(bool, ticked);
        QFETCH(QList<QByteArray>, lines);
        QVERIFY(m_editor.nameTest(testName));
        m_editor.typeQuestion(u"Язык?"_s, {u"C#"_s, u"Java"_s}, {ticked ? 1 : 2});
        m_editor.click(u"Button6"_s);
        FinishedTest::enterCriteria(m_editor, u"1"_s, u"0"_s, u"-1"_s);
        m_editor.click(u"Button5"_s);
        QVERIFY(shown(u"Panel1"_s));

        const QList<QByteArray> file = TestFileBytes::plainLinesOf(readFile(testFile()));
        // The options stand right after this key, so the two lines behind it are those of "C#" and
        // "Java".
        const qsizetype answers = file.indexOf(TestFileBytes::cp1251(u"Ответы:"));
        QVERIFY(answers >= 0);
        QCOMPARE(file.mid(answers + 1, 2), lines);
        TestModel read;
        QVERIFY(ReadTestFile(testFile(), read).isRead());
        // The cast gives both sides the same type as correct() returns, which QCOMPARE needs.
        QCOMPARE(read.Questions.at(1).correct(1), std::uint8_t(ticked ? 1 : 0));
        QCOMPARE(read.Questions.at(1).correct(2), std::uint8_t(ticked ? 0 : 1));

        // Back on the question, it shows as typed.
        m_editor.click(u"Button9"_s);
        m_editor.click(u"Button2"_s);
        // The blank added for the unticked case belongs to the file only and must not appear in
        // the option on the screen.
        QCOMPARE(m_editor.shownOptions(), QStringList({u"C#"_s, u"Java"_s}));
        QCOMPARE(m_editor.shownMarks(), QList<int>{ticked ? 1 : 2});
    }

    void newTest_emptiesTheGradingBoxes()
    {
        QVERIFY(finishThree());
        FinishedTest::enterCriteria(m_editor, u"3"_s, u"2"_s, u"1"_s, u"0.5"_s);
        m_editor.click(u"Button2"_s);
        m_editor.prompts().expectQuestion(newTestQuestion, Prompts::Answer::Yes);
        control<QAction>(u"N8"_s)->trigger();

        // Checked here right after the command, and again once the new test is finished, when the
        // criteria box is on the screen.
        QCOMPARE(gradingTexts(), QStringList({{}, {}, {}, {}}));
        QVERIFY(FinishedTest::finish(m_editor, u"Вычитание"_s, {u"3 - 1?"_s}));
        QCOMPARE(gradingTexts(), QStringList({{}, {}, {}, {}}));
        QCOMPARE(control<QLabel>(u"Label11"_s)->text(), u"1"_s);
    }

    // A failed first save leaves the test unsaved, so closing warns of the loss. After an earlier
    // save of the same content a failed repeat loses nothing, so the plain question is expected.
    void failedSave_saysWhyAndKeepsTheOldFileAndTheBox_data()
    {
        QTest::addColumn<bool>("savedBefore");
        QTest::addColumn<QString>("question");
        QTest::newRow("first save") << false << closeUnsavedQuestion;
        QTest::newRow("a save after a save") << true << closeQuestion;
    }

    void failedSave_saysWhyAndKeepsTheOldFileAndTheBox()
    {
        QFETCH(bool, savedBefore);
        QFETCH(QString, question);
        QVERIFY(finishThree());
        FinishedTest::enterCriteria(m_editor, u"3"_s, u"2"_s, u"1"_s);
        if (savedBefore) {
            m_editor.click(u"Button5"_s);
            m_editor.click(u"Button9"_s);
        }
        // Empty in the first row, the complete old file in the second. The size limit follows from
        // it: max(0 - 1, 0) = 0 bytes for the first save, and one byte less than the old file for
        // the repeat.
        const QByteArray before = readFile(testFile());
        // The wording of the system error depends on the platform and its locale, so it is asked
        // for here and decoded from the local encoding instead of being written out.
        m_editor.prompts().expectError(QString::fromLocal8Bit(std::strerror(EFBIG)));
        {
            // The same test again does not fit beside the old one.
            const FileSizeLimit fullDisk(std::max<qsizetype>(before.size() - 1, 0));
            // Without the limit the save would succeed and the expected error would not appear.
            // The braces end the limit's life before the results are read.
            QVERIFY(fullDisk.isSet());
            m_editor.click(u"Button5"_s);
        }

        QVERIFY(shown(u"GroupBox5"_s));
        QVERIFY(!shown(u"Panel1"_s));
        QCOMPARE(readFile(testFile()), before);
        // No temporary or partial file may remain beside the test file. The file's name is
        // expected in the first row too, where it has no content yet.
        QCOMPARE(EditorFixture::entriesOf(testFolder()), QStringList{testName + u".kvz"_s});
        m_editor.prompts().expectQuestion(question, Prompts::Answer::No);
        m_editor.form().close();
    }
};

// Supplies main() with the application object that widgets need. The moc output has to be included
// after the class, because a class with Q_OBJECT defined in a .cpp file gets its meta-object code
// from there.
QTEST_MAIN(TestCriteria)
#include "tst_criteria.moc"
