/*
 * Saves a new test, returns to its boxes, types or ticks something and then closes the form, opens
 * a test or starts a new one, to see which question the editor asks. The expected question and its
 * answer are handed to the fixture's prompts before the command runs, since the command is what
 * raises it. The first test answers No and demands that form, typing and file stay as they were;
 * the second answers Yes and demands that the form closes. Both keep the bytes of the saved file
 * to show that neither way changes it.
 */
#include "editorfixture.h"
#include "filebytes.h"
#include "finishedtest.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString testName = u"Дроби"_s;
const QString closeQuestion = u"Закрыть программу?"_s;
const QString closeUnsavedQuestion = u"Закрыть программу без сохранения?"_s;
const QString openQuestion =
    u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s;
const QString newTestQuestion =
    u"Если в редакторе остался несохраненный тест - он будет забыт\rПродолжить?"_s;

// The ways to throw work away that the first test tries; run() turns each into the user's action.
enum class Command { Close, Open, NewTest };

// What a box shows, the same way for text boxes and ticks.
QString shown(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(box))
        return memo->toPlainText();
    // Whatever is neither a line edit nor a memo is taken for a tick, so callers must pass one of
    // these three kinds; the cast gives null for others.
    return qobject_cast<const QCheckBox *>(box)->isChecked() ? u"ticked"_s : u"clear"_s;
}

} // namespace

// Lets a QVariant hold a Command, as a column of a test table requires. The macro belongs at
// global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Command)

// Work that the teacher typed after a save and never stored is unsaved work to every command
// that would throw it away.
class TestUnstoredTyping : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

    QString testFile() const
    {
        // The test's name serves twice, for the folder and for the file in it: Дроби/Дроби.kvz.
        return QDir(m_editor.inStart(testName)).filePath(testName + u".kvz"_s);
    }

    void typeInto(QWidget *box)
    {
        // A tick changes by a click, which QTest aims at the middle of the widget; a text box gets
        // one more character. Either way shown() must differ afterwards, which the caller checks.
        box->setFocus();
        if (qobject_cast<QCheckBox *>(box))
            QTest::mouseClick(box, Qt::LeftButton);
        else
            EditorFixture::type(box, u"7"_s);
    }

    void run(Command command)
    {
        switch (command) {
        case Command::Close:
            m_editor.form().close();
            break;
        case Command::Open:
            // trigger() fires the action directly, without opening the menu it belongs to.
            m_editor.control<QAction>(u"N3"_s)->trigger();
            break;
        case Command::NewTest:
            m_editor.control<QAction>(u"N8"_s)->trigger();
            break;
        }
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    void init() { QVERIFY(m_editor.start()); }
    void cleanup() { m_editor.finish(); }

    void typingAfterASave_isUnsavedWorkToEveryCommand_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("onCriteria");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("question");
        const struct
        {
            const char *box;
            bool onCriteria;
        } boxes[] = {
            {"Memo1", false},     {"Edit1", false}, {"Edit2", false},     {"Edit3", false},
            {"Edit4", false},     {"Edit5", false}, {"CheckBox1", false}, {"CheckBox2", false},
            {"CheckBox5", false}, {"Edit7", true},  {"Edit8", true},      {"Edit9", true},
            {"Edit10", true},
        };
        const struct
        {
            const char *tag;
            Command command;
            QString question;
        } commands[] = {
            {"close", Command::Close, closeUnsavedQuestion},
            {"open", Command::Open, openQuestion},
            {"new test", Command::NewTest, newTestQuestion},
        };
        // Nine question boxes with three commands each and four criteria boxes with Close alone
        // make 31 rows.
        for (const auto &box : boxes) {
            for (const auto &command : commands) {
                // Opening and starting anew are not offered on the criteria box.
                if (box.onCriteria && command.command != Command::Close)
                    continue;
                QTest::addRow("%s typed, %s", box.box, command.tag)
                    << QString::fromLatin1(box.box) << box.onCriteria << command.command
                    << command.question;
            }
        }
    }

    void typingAfterASave_isUnsavedWorkToEveryCommand()
    {
        QFETCH(QString, box);
        QFETCH(bool, onCriteria);
        QFETCH(Command, command);
        QFETCH(QString, question);
        QVERIFY(FinishedTest::saveNewTest(m_editor, testName));
        const QByteArray saved = readFile(testFile());
        // This click alone leads from the saved test to the criteria boxes; the question boxes
        // need the click on Button2 as well.
        m_editor.click(u"Button9"_s);
        if (!onCriteria)
            m_editor.click(u"Button2"_s);
        auto *typedBox = m_editor.control<QWidget>(box);
        const QString before = shown(typedBox);
        typeInto(typedBox);
        const QString typed = shown(typedBox);
        // If the typing had not arrived there would be nothing unsaved, and the question below
        // would be tested for the wrong reason.
        QVERIFY(typed != before);

        m_editor.prompts().expectQuestion(question, Prompts::Answer::No);
        run(command);

        // No keeps the typing where it was, and the file as it was saved.
        QVERIFY(m_editor.form().isVisible());
        QVERIFY(typedBox->isVisible());
        QCOMPARE(shown(typedBox), typed);
        QCOMPARE(readFile(testFile()), saved);
    }

    void closingAfterASave_asksByWhatTheBoxesHold_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("question");
        QTest::newRow("nothing typed: nothing to lose") << QString() << false << closeQuestion;
        QTest::newRow("typed, not stored") << u" и 3 + 3"_s << false << closeUnsavedQuestion;
        // Storing with BitBtn3 takes the typing into the test but does not write the file, as the
        // last compare of the test shows. Closing therefore still has to warn about unsaved work.
        QTest::newRow("typed and stored") << u" и 3 + 3"_s << true << closeUnsavedQuestion;
    }

    void closingAfterASave_asksByWhatTheBoxesHold()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(QString, question);
        QVERIFY(FinishedTest::saveNewTest(m_editor, testName));
        const QByteArray saved = readFile(testFile());
        m_editor.click(u"Button9"_s);
        m_editor.click(u"Button2"_s);
        auto *memo = m_editor.control<QPlainTextEdit>(u"Memo1"_s);
        // Puts the typing behind the text already there instead of at its start.
        memo->moveCursor(QTextCursor::End);
        EditorFixture::type(memo, typed);
        if (stored)
            m_editor.click(u"BitBtn3"_s);

        m_editor.prompts().expectQuestion(question, Prompts::Answer::Yes);
        m_editor.form().close();

        // The form is hidden by closing but still exists, so it can be asked after the close.
        QVERIFY(!m_editor.form().isVisible());
        // The saved file is never what closing cleans up.
        QCOMPARE(readFile(testFile()), saved);
    }
};

QTEST_MAIN(TestUnstoredTyping)
#include "tst_unstoredtyping.moc"
