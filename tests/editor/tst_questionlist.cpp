/*
 * Drives the list of questions over the running editor and checks that the two stay in step: a
 * move, copy or removal in the list shows at once in the editor's current text and number. A test
 * types questions or opens a written file, opens the list with its shortcut, selects a row and
 * then uses a button or key. The list stays open without blocking, so the helpers read its table
 * and the main window side by side. Questions are numbered from 1 in the helpers, while the
 * model's rows start at 0. After the list closes, its deferred deletion has to run before the next
 * lookup finds nothing.
 */
#include "editorfixture.h"
#include "finishedtest.h"
#include "mediafixture.h"
#include "storage/testfile.h"
#include "testbuilders.h"
#include "workflow/recoveryfolder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString openQuestion =
    u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s;

} // namespace

// The list of questions in the real window: opened from the menu, driven by its buttons and
// keys, with a scripted user.
class TestQuestionListDialog : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

    template <typename Control> Control *control(const QString &name) const
    {
        return m_editor.control<Control>(name);
    }
    QAction *listCommand() const { return control<QAction>(u"N12"_s); }
    QString number() const { return control<QLabel>(u"RxLabel3"_s)->text(); }
    // Null while no list exists, which the tests take as the sign that it has closed.
    QWidget *list() const { return control<QWidget>(u"QuestionList"_s); }
    QTreeView *table() const { return control<QTreeView>(u"QuestionTable"_s); }

    // Types the questions, each with "да" marked and "нет", going on with "Следующий вопрос";
    // the blank question after them stays on screen.
    void typeQuestions(const QStringList &texts)
    {
        for (const QString &text : texts) {
            m_editor.typeQuestion(text, {u"да"_s, u"нет"_s}, {1});
            m_editor.click(u"BitBtn2"_s);
        }
    }

    // Opens the list with Ctrl+L, as the user would.
    bool openList()
    {
        // The key goes to the main window, and the call returns with the list still open, so the
        // test can go on driving both.
        QTest::keyClick(&m_editor.form(), Qt::Key_L, Qt::ControlModifier);
        if (!list())
            return false;
        // The dialog's window counts as active while its parent is, so wait for the dialog itself.
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == list(); });
    }

    // Each row as the list tells it to a screen reader: its cells' texts, icons in words.
    QStringList rows() const
    {
        // The columns are number, first line of the text, count of options, count of marked ones,
        // picture, sound and state. A question with three options, two marked, and a picture reads
        // "1 | Сколько будет | 3 | 2 | Есть рисунок | Нет звука | Заполнен".
        QStringList rows;
        const QAbstractItemModel *model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data(Qt::AccessibleTextRole).toString();
            rows << cells.join(u" | "_s);
        }
        return rows;
    }
    // The first lines of the listed questions, in order.
    QStringList order() const
    {
        QStringList texts;
        const QAbstractItemModel *model = table()->model();
        // Column 1 holds the text; a blank question gives an empty string and still counts as a
        // row.
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 1).data().toString();
        return texts;
    }
    // Presses the keys on the list; QTest's own key names know no Cyrillic letters.
    void press(const QKeySequence &keys)
    {
        const QKeyCombination combination = keys[0];
        // A real key press carries the typed character too. For a Cyrillic key it is worked out
        // from the code: Н is 0x41D, inside the range, and gives "н". Other keys are sent without
        // text.
        const QString text = combination.key() >= 0x400 && combination.key() < 0x500
                                 ? QString(QChar(combination.key())).toLower()
                                 : QString();
        QTest::sendKeyEvent(QTest::Click, table(), combination.key(), text,
                            combination.keyboardModifiers());
        // A button's Alt shortcut presses it for a moment and clicks as it comes up.
        QVERIFY(QTest::qWaitFor([this] {
            // The key may have closed the list. The empty set of buttons then satisfies none_of,
            // and the wait ends.
            const QList<QPushButton *> buttons =
                list() ? list()->findChildren<QPushButton *>() : QList<QPushButton *>();
            return std::none_of(buttons.begin(), buttons.end(),
                                [](const QPushButton *button) { return button->isDown(); });
        }));
    }
    int selected() const
    {
        // 0 stands for no current row, which no question number can equal.
        const QModelIndex current = table()->currentIndex();
        return current.isValid() ? current.row() + 1 : 0;
    }
    void select(int number)
    {
        table()->setCurrentIndex(table()->model()->index(number - 1, 0));
        table()->setFocus();
    }
    QStringList enabledButtons() const
    {
        QStringList names;
        // The names come out in this order, so expected lists have to be written in it.
        for (const QString &name : {u"ListUp"_s, u"ListDown"_s, u"ListRemove"_s, u"ListCopy"_s,
                                    u"ListGoTo"_s, u"ListClose"_s}) {
            if (control<QPushButton>(name)->isEnabled())
                names << name;
        }
        return names;
    }
    // Leaves the list with its close button and lets it go.
    void closeList()
    {
        // The list is deleted later rather than in the click. Running the event loop and the
        // pending deletions here makes list() null by the time this returns.
        m_editor.click(u"ListClose"_s);
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString writeTest(const TestModel &test)
    {
        const QString folder = m_editor.inStart(u"Тесты"_s);
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(u"Дроби.kvz"_s);
        // An empty path reports a failed write, so callers check it before opening.
        return WriteTestFile(path, test).ok ? path : QString();
    }
    void open(const QString &path)
    {
        // Both prompts are scripted before the command runs: first the question whether the
        // current test may be forgotten, then the choice of file.
        m_editor.prompts().expectQuestion(openQuestion, Prompts::Answer::Yes);
        m_editor.prompts().expectOpenFile(u"Файлы тестов (*.kvz)"_s, path);
        control<QAction>(u"N3"_s)->trigger();
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    void init() { QVERIFY(m_editor.start()); }
    void cleanup() { m_editor.finish(); }

    void command_isOfferedWhileTheQuestionScreenIsShown()
    {
        QCOMPARE(listCommand()->text(), u"С&писок вопросов…"_s);
        QCOMPARE(listCommand()->shortcut(), QKeySequence(u"Ctrl+L"_s));
        // Without a named test there is no question screen, so the command is off.
        QVERIFY(!listCommand()->isEnabled());
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        QVERIFY(listCommand()->isEnabled());
        m_editor.typeQuestion(u"Первый"_s, {u"да"_s, u"нет"_s}, {1});
        // Button6 leads to the grading box, where the command is off again although the test has
        // questions.
        m_editor.click(u"Button6"_s);
        QVERIFY(!listCommand()->isEnabled());
        // Back from the grading box to the questions.
        m_editor.click(u"Button2"_s);
        QVERIFY(listCommand()->isEnabled());
    }

    void list_showsEveryQuestionAndOpensOnTheOneOnScreen()
    {
        QVERIFY(m_editor.nameTest(u"Тест"_s));
        // Options 1 and 3 are marked, and the text has two lines: the list must show two marks and
        // the first line only.
        m_editor.typeQuestion(u"Сколько будет\n2+2?"_s, {u"4"_s, u"5"_s, u"3"_s}, {1, 3});
        m_editor.prompts().expectOpenPicture(mediaFixture(u"flag.bmp"_s));
        m_editor.click(u"Button3"_s);
        m_editor.click(u"BitBtn2"_s);
        // No option is marked here, which is what makes the list call this question wrongly filled
        // in.
        m_editor.typeQuestion(u"Без отметки"_s, {u"да"_s, u"нет"_s});
        m_editor.prompts().expectOpenFile(u"Звуковые файлы (*.wav)"_s, mediaFixture(u"tone.wav"_s));
        m_editor.click(u"Button1"_s);
        // Back to the first question, so the list has to open on row 1 and not on the last
        // question typed.
        m_editor.click(u"BitBtn1"_s);

        QVERIFY(openList());
        QCOMPARE(list()->windowTitle(), u"Список вопросов"_s);
        QCOMPARE(rows(),
                 (QStringList{
                     u"1 | Сколько будет | 3 | 2 | Есть рисунок | Нет звука | Заполнен"_s,
                     u"2 | Без отметки | 2 | 0 | Нет рисунка | Есть звук | Заполнен неверно"_s,
                 }));
        QCOMPARE(selected(), 1);
        // Column 4 is the picture, 5 the sound, 6 the state. The first question has a picture icon
        // and no sound icon; the second has an icon for its wrong state.
        QVERIFY(!table()->model()->index(0, 4).data(Qt::DecorationRole).isNull());
        QVERIFY(table()->model()->index(0, 5).data(Qt::DecorationRole).isNull());
        QVERIFY(!table()->model()->index(1, 6).data(Qt::DecorationRole).isNull());
        // ListUp is missing because the first row is selected and cannot move up.
        QCOMPARE(enabledButtons(), (QStringList{u"ListDown"_s, u"ListRemove"_s, u"ListCopy"_s,
                                                u"ListGoTo"_s, u"ListClose"_s}));
        closeList();
        QVERIFY(!list());
    }

    void commands_changeTheListAndFollowTheQuestionOnScreen_data()
    {
        QTest::addColumn<int>("row");
        // A button's name, or else the keys pressed on the list.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("keys");
        // Empty when no confirmation is expected; otherwise the answer the scripted user gives to
        // it.
        QTest::addColumn<std::optional<Prompts::Answer>>("removal");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("selectedAfter");
        // The question on screen afterwards: its text and number.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("shownNumber");

        // Named constants, because the values streamed into a row must have exactly the type of
        // their column; a bare std::nullopt has another type.
        const std::optional<Prompts::Answer> none;
        const QKeySequence noKeys;
        // The test is А, Б, В and the blank question typing left; Б is on screen.
        QTest::newRow("Вверх on the one on screen")
            << 2 << u"ListUp"_s << noKeys << none << QStringList{u"Б"_s, u"А"_s, u"В"_s, u""_s} << 1
            << u"Б"_s << u"1"_s;
        // А moves below Б. The selection follows А to row 2, while the editor stays on Б, whose
        // number drops from 2 to 1.
        QTest::newRow("Ctrl+Down over the one on screen")
            << 1 << QString() << QKeySequence(u"Ctrl+Down"_s) << none
            << QStringList{u"Б"_s, u"А"_s, u"В"_s, u""_s} << 2 << u"Б"_s << u"1"_s;
        QTest::newRow("Ctrl+Up on the first: nothing")
            << 1 << QString() << QKeySequence(u"Ctrl+Up"_s) << none
            << QStringList{u"А"_s, u"Б"_s, u"В"_s, u""_s} << 1 << u"Б"_s << u"2"_s;
        QTest::newRow("Alt+Н on the last: nothing")
            << 4 << QString() << QKeySequence(u"Alt+Н"_s) << none
            << QStringList{u"А"_s, u"Б"_s, u"В"_s, u""_s} << 4 << u"Б"_s << u"2"_s;
        QTest::newRow("Alt+Н on the one on screen")
            << 2 << QString() << QKeySequence(u"Alt+Н"_s) << none
            << QStringList{u"А"_s, u"В"_s, u"Б"_s, u""_s} << 3 << u"Б"_s << u"3"_s;
        // The blank question moves as any other: it goes to row 3 and В becomes the last. Б lies
        // before both and keeps its number.
        QTest::newRow("Alt+В on the blank one")
            << 4 << QString() << QKeySequence(u"Alt+В"_s) << none
            << QStringList{u"А"_s, u"Б"_s, u""_s, u"В"_s} << 3 << u"Б"_s << u"2"_s;
        // The selection keeps its place: row 3 now holds the blank question.
        QTest::newRow("Delete on a later one, Yes")
            << 3 << QString() << QKeySequence(QKeySequence::Delete)
            << std::optional(Prompts::Answer::Yes) << QStringList{u"А"_s, u"Б"_s, u""_s} << 3
            << u"Б"_s << u"2"_s;
        // Removing А shifts the rest up, so Б becomes number 1 while still on screen.
        QTest::newRow("Удалить вопрос on an earlier one, Yes")
            << 1 << u"ListRemove"_s << noKeys << std::optional(Prompts::Answer::Yes)
            << QStringList{u"Б"_s, u"В"_s, u""_s} << 1 << u"Б"_s << u"1"_s;
        QTest::newRow("Alt+У on the one on screen, Yes: the next takes its place")
            << 2 << QString() << QKeySequence(u"Alt+У"_s) << std::optional(Prompts::Answer::Yes)
            << QStringList{u"А"_s, u"В"_s, u""_s} << 2 << u"В"_s << u"2"_s;
        QTest::newRow("Удалить вопрос, No: nothing")
            << 2 << u"ListRemove"_s << noKeys << std::optional(Prompts::Answer::No)
            << QStringList{u"А"_s, u"Б"_s, u"В"_s, u""_s} << 2 << u"Б"_s << u"2"_s;
        QTest::newRow("Delete, the close box: nothing")
            << 3 << QString() << QKeySequence(QKeySequence::Delete)
            << std::optional(Prompts::Answer::Closed) << QStringList{u"А"_s, u"Б"_s, u"В"_s, u""_s}
            << 3 << u"Б"_s << u"2"_s;
        // The copy goes right after its original and is selected. Inserted before Б, it pushes Б
        // from 2 to 3.
        QTest::newRow("Копировать вопрос on an earlier one")
            << 1 << u"ListCopy"_s << noKeys << none
            << QStringList{u"А"_s, u"А"_s, u"Б"_s, u"В"_s, u""_s} << 2 << u"Б"_s << u"3"_s;
        // The copy takes row 3 and the selection, but the editor stays on the original, number 2.
        QTest::newRow("Alt+К on the one on screen")
            << 2 << QString() << QKeySequence(u"Alt+К"_s) << none
            << QStringList{u"А"_s, u"Б"_s, u"Б"_s, u"В"_s, u""_s} << 3 << u"Б"_s << u"2"_s;
    }

    void commands_changeTheListAndFollowTheQuestionOnScreen()
    {
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QKeySequence, keys);
        QFETCH(std::optional<Prompts::Answer>, removal);
        QFETCH(QStringList, listed);
        QFETCH(int, selectedAfter);
        QFETCH(QString, shown);
        QFETCH(QString, shownNumber);

        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        typeQuestions({u"А"_s, u"Б"_s, u"В"_s});
        // Typing ended on the blank fourth question; two steps back, over В, lead to Б.
        m_editor.click(u"BitBtn1"_s);
        m_editor.click(u"BitBtn1"_s);
        QVERIFY(openList());
        QCOMPARE(selected(), 2);
        select(row);
        // The question names the selected row, not the question on screen, so its number comes
        // from the data.
        if (removal)
            m_editor.prompts().expectQuestion(u"Удалить вопрос №%1?"_s.arg(row), *removal);
        if (button.isEmpty())
            press(keys);
        else
            m_editor.click(button);

        QCOMPARE(order(), listed);
        QCOMPARE(selected(), selectedAfter);
        // The list stays open after a command, and the editor behind it must already show the
        // result.
        QVERIFY(list()->isVisible());
        QCOMPARE(m_editor.shownText(), shown);
        QCOMPARE(number(), shownNumber);
        closeList();
    }

    // What was typed and not yet stored is what the list shows and moves.
    void typedQuestion_isStoredAsTheListOpens()
    {
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        typeQuestions({u"А"_s});
        // A single option is too few for the next-question command, but opening the list has to
        // store the question all the same.
        m_editor.typeQuestion(u"Начатый"_s, {u"один"_s});
        QVERIFY(openList());
        QCOMPARE(order(), (QStringList{u"А"_s, u"Начатый"_s}));
        // The list opened on the question on screen, row 2, so the key moves the unfinished
        // question above А without a selection first.
        press(QKeySequence(u"Ctrl+Up"_s));
        QCOMPARE(order(), (QStringList{u"Начатый"_s, u"А"_s}));
        QCOMPARE(m_editor.shownText(), u"Начатый"_s);
        QCOMPARE(m_editor.shownOptions(), QStringList{u"один"_s});
        QCOMPARE(number(), u"1"_s);
        closeList();
        // Stored as it was: the next-question command still checks it.
        m_editor.prompts().expectNotice(u"Должны быть заполнены хотя бы два варианта ответа"_s);
        m_editor.click(u"BitBtn2"_s);
    }

    // A crash after a change of the order finds the new order in the recovery copy.
    void change_reachesTheRecoveryCopyAtOnce()
    {
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        typeQuestions({u"А"_s, u"Б"_s});
        QVERIFY(openList());
        select(2);
        press(QKeySequence(u"Ctrl+Up"_s));
        // The copy may still be on its way to the disk; reading it before the writer is done could
        // find the former order.
        m_editor.recovery().waitUntilWritten();
        const std::optional<Workflow::RecoveryState> copy =
            Workflow::readRecoveryCopy(Workflow::RecoveryFolder(m_editor.recoveryFolder())
                                           .copyPath(m_editor.inStart(u"Дроби"_s)));
        QVERIFY(copy);
        // Two typed questions and the blank one after them. The copy keeps its texts in code page
        // 1251, so the expected letters are converted as well.
        QCOMPARE(copy->questions.size(), 3u);
        QCOMPARE(copy->questions[0].QuestionText, toCp1251(u"Б"));
        QCOMPARE(copy->questions[1].QuestionText, toCp1251(u"А"));
        closeList();
    }

    void goTo_closesTheListOnThatQuestion_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Перейти") << u"button"_s;
        QTest::newRow("Enter on the list") << u"enter"_s;
        QTest::newRow("Alt+П") << u"mnemonic"_s;
        QTest::newRow("a double click") << u"double click"_s;
    }

    void goTo_closesTheListOnThatQuestion()
    {
        QFETCH(QString, way);
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        typeQuestions({u"А"_s, u"Б"_s, u"В"_s});
        QVERIFY(openList());
        // The list opened on the blank fourth question; choosing another row shows that going
        // there follows the selection and not the screen.
        select(2);
        if (way == u"button")
            m_editor.click(u"ListGoTo"_s);
        else if (way == u"enter")
            QTest::keyClick(table(), Qt::Key_Return);
        else if (way == u"mnemonic")
            press(QKeySequence(u"Alt+П"_s));
        else {
            // Row 1 is question 2. The rectangle is in the viewport's coordinates, so the clicks
            // are sent to the viewport and not to the table.
            const QRect cell = table()->visualRect(table()->model()->index(1, 1));
            // A double click is a click and then a second press that the system calls double.
            QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
        }
        // Lets the list close and be deleted, whichever way was taken, before it is looked up.
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!list());
        QCOMPARE(m_editor.shownText(), u"Б"_s);
        QCOMPARE(number(), u"2"_s);
        // One question lies before the second, so going back has to be possible.
        QVERIFY(control<QWidget>(u"BitBtn1"_s)->isEnabled());
    }

    void theOnlyQuestion_cannotBeRemoved()
    {
        QVERIFY(m_editor.nameTest(u"Дроби"_s));
        // The new test holds just one blank question, which can go neither up nor down.
        QVERIFY(openList());
        QCOMPARE(enabledButtons(), (QStringList{u"ListCopy"_s, u"ListGoTo"_s, u"ListClose"_s}));
        // Delete does nothing, and asks nothing.
        press(QKeySequence(QKeySequence::Delete));
        QCOMPARE(order(), QStringList{u""_s});
        closeList();
    }

    void removedQuestion_leavesItsMediaFilesInTheTestFolder()
    {
        QVERIFY(m_editor.nameTest(u"Тест"_s));
        m_editor.typeQuestion(u"Флаг"_s, {u"да"_s, u"нет"_s}, {1});
        m_editor.prompts().expectOpenPicture(mediaFixture(u"flag.bmp"_s));
        m_editor.click(u"Button3"_s);
        m_editor.prompts().expectOpenFile(u"Звуковые файлы (*.wav)"_s, mediaFixture(u"tone.wav"_s));
        m_editor.click(u"Button1"_s);
        m_editor.click(u"BitBtn2"_s);
        // The second question has no media, so after the removal no question in the list names the
        // two files.
        m_editor.typeQuestion(u"Второй"_s, {u"да"_s, u"нет"_s}, {1});
        QVERIFY(openList());
        select(1);
        m_editor.prompts().expectQuestion(u"Удалить вопрос №1?"_s, Prompts::Answer::Yes);
        m_editor.click(u"ListRemove"_s);
        QCOMPARE(order(), QStringList{u"Второй"_s});
        // The test folder still holds both files beside the test itself.
        QCOMPARE(EditorFixture::entriesOf(m_editor.inStart(u"Тест"_s)),
                 (QStringList{u"flag.bmp"_s, u"tone.wav"_s, u"Тест.kvz"_s}));
        closeList();
    }

    // A copy names the same files; removing the copy's picture keeps the file for the original.
    void copy_sharesTheMediaFilesWithTheOriginal()
    {
        QVERIFY(m_editor.nameTest(u"Тест"_s));
        m_editor.typeQuestion(u"Флаг"_s, {u"да"_s, u"нет"_s}, {1});
        m_editor.prompts().expectOpenPicture(mediaFixture(u"flag.bmp"_s));
        m_editor.click(u"Button3"_s);
        QVERIFY(openList());
        m_editor.click(u"ListCopy"_s);
        // value() gives an empty string when there is no second row, so a failed copy shows as a
        // mismatch instead of reading past the end.
        QCOMPARE(rows().value(1), u"2 | Флаг | 2 | 1 | Есть рисунок | Нет звука | Заполнен"_s);
        m_editor.click(u"ListGoTo"_s);
        QTest::qWait(0);
        QCOMPARE(number(), u"2"_s);
        // The button offers removal, so the copy has the picture as its own attachment.
        QCOMPARE(control<QPushButton>(u"Button3"_s)->text(), u"Удалить"_s);
        m_editor.click(u"Button3"_s);
        // The original still names the file, so taking the picture from the copy must leave it on
        // disk.
        QCOMPARE(EditorFixture::entriesOf(m_editor.inStart(u"Тест"_s)),
                 (QStringList{u"flag.bmp"_s, u"Тест.kvz"_s}));
    }

    void viewMode_offersOnlyGoingTo()
    {
        const QString path =
            writeTest(testOf(u"Дроби", {question(u"Первый", {u"да#"_s, u"нет"_s}, "1"),
                                        question(u"Второй", {u"да#"_s, u"нет"_s}, "1"),
                                        question(u"Третий", {u"да#"_s, u"нет"_s}, "1")}));
        QVERIFY(!path.isEmpty());
        open(path);
        QVERIFY(openList());
        // An opened test starts out for viewing only: moving, removing and copying are off, going
        // to a question and closing remain.
        QCOMPARE(enabledButtons(), (QStringList{u"ListGoTo"_s, u"ListClose"_s}));
        select(2);
        for (const char *keys : {"Ctrl+Up", "Ctrl+Down", "Delete", "Alt+К"})
            press(QKeySequence(QString::fromLatin1(keys)));
        QCOMPARE(order(), (QStringList{u"Первый"_s, u"Второй"_s, u"Третий"_s}));
        select(3);
        // Key_Enter is the key of the number pad; the main Enter key, Key_Return, is covered by
        // the test of the ways to go to a question.
        QTest::keyClick(table(), Qt::Key_Enter);
        QTest::qWait(0);
        QCOMPARE(m_editor.shownText(), u"Третий"_s);
        QCOMPARE(number(), u"3"_s);
        // Going to a question does not start editing: the text stays read-only.
        QVERIFY(control<QPlainTextEdit>(u"Memo1"_s)->isReadOnly());
        // The last question of the file: nothing lies ahead.
        QVERIFY(!control<QWidget>(u"BitBtn2"_s)->isEnabled());
    }

    void copyInTheFullTest_saysTheLimit()
    {
        // The file is written full, right at the limit, so the very first copy is one too many.
        std::vector<Vopros> questions(65535, question("?", {"a#", "b"}, "1"));
        const QString path = writeTest(testOf(u"Дроби", questions));
        QVERIFY(!path.isEmpty());
        open(path);
        // The edit command.
        m_editor.click(u"BitBtn3"_s);
        // Opened only after editing has begun, since copying is off while a test is just viewed.
        QVERIFY(openList());
        m_editor.prompts().expectNotice(u"В тесте не может быть больше 65535 вопросов."_s);
        m_editor.click(u"ListCopy"_s);
        // The refused copy adds no row and leaves the selection on the first question.
        QCOMPARE(table()->model()->rowCount(), 65535);
        QCOMPARE(selected(), 1);
        closeList();
    }
};

QTEST_MAIN(TestQuestionListDialog)
#include "tst_questionlist.moc"
