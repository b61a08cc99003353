/*
 * Drives the editor window through opens that end badly and checks what is left to use. Each row
 * first builds a two-question test with the print panel open, then triggers the open command with
 * a file that cannot be used, or with the dialog cancelled. Next come the checks common to the
 * rows: two commands disabled, the screen's buttons hidden. One command is then tried and the
 * window is asked for a new test. Prompts must be scripted before the action that raises them,
 * because trigger() runs its handlers before it returns.
 */
#include "editorfixture.h"
#include "filebytes.h"
#include "storage/testfile.h"
#include "storage/testfileformat.h"
#include "watchedfifo.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using namespace Qt::StringLiterals;

const QString openQuestion =
    u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s;
const QString newTestQuestion =
    u"Если в редакторе остался несохраненный тест - он будет забыт\rПродолжить?"_s;
const QString filter = u"Файлы тестов (*.kvz)"_s;
// Expected when the file cannot be read as a test: a count that is not a number, a missing file, a
// folder, a pipe, or the kernel file.
const QString faulty = u"Тест неисправен"_s;
// Expected for a file without a single question in it, such as an empty one or plain text.
const QString noQuestions = u"Ошибка теста.Тест неисправен."_s;

// The buttons of the screens an open hides, none of which may be left to click.
const QStringList screenButtons{u"BitBtn1"_s, u"BitBtn2"_s, u"BitBtn3"_s, u"Button1"_s,
                                u"Button3"_s, u"Button5"_s, u"Button6"_s, u"Button10"_s};

} // namespace

// After an open that fails, whatever the file was, the window offers only commands that have
// something to work on, and each of them works.
class TestFailedOpen : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

    QAction *action(const QString &name) const { return m_editor.control<QAction>(name); }

    // A named test on its second question, with the print panel open over it.
    void startEditing()
    {
        QVERIFY(m_editor.nameTest(u"Новый"_s));
        m_editor.typeQuestion(u"Сколько будет 2 + 2?"_s, {u"4"_s, u"5"_s}, {1});
        m_editor.click(u"BitBtn2"_s);
        m_editor.typeQuestion(u"Второй"_s, {u"да"_s, u"нет"_s}, {1});
        m_editor.prompts().expectNotice(u"Печать будет производиться из программы "_s +
                                        m_editor.word().name());
        action(u"N11"_s)->trigger();
        // Button10 is also in screenButtons, so the later check that it is hidden has something to
        // prove.
        QVERIFY(m_editor.control<QPushButton>(u"Button10"_s)->isVisible());
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    void init() { QVERIFY(m_editor.start()); }
    void cleanup() { m_editor.finish(); }

    void afterAFailedOpen_everyCommandLeftCanRun_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("command");
        // Seven files times six commands make 42 rows. An empty message, as in the cancelled row,
        // means that no notice is expected.
        const QList<std::pair<QString, QString>> files{{u"empty file"_s, noQuestions},
                                                       {u"count of letters"_s, faulty},
                                                       {u"another kind of file"_s, noQuestions},
                                                       {u"removed after choosing"_s, faulty},
                                                       {u"folder"_s, faulty},
                                                       {u"named pipe"_s, faulty},
                                                       {u"dialog cancelled"_s, QString()}};
        for (const auto &[file, message] : files) {
            for (const QString &command : {u"print"_s, u"question list"_s, u"save and exit"_s,
                                           u"font"_s, u"new test"_s, u"open again"_s})
                QTest::addRow("%s, then %s", qPrintable(file), qPrintable(command))
                    << file << message << command;
        }
        // Regular, of stated size 0, with about 256 GB behind it: read only up to the limit.
        QTest::newRow("kernel file stating no size, then print")
            << u"kernel file"_s << faulty << u"print"_s;
    }

    void afterAFailedOpen_everyCommandLeftCanRun()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(QString, command);
        startEditing();
        // The kernel row opens an existing file under /proc; the other rows share one path, left
        // without a file for the removed and cancelled rows, which have no branch below.
        const QString path = file == u"kernel file" ? u"/proc/self/pagemap"_s
                                                    : m_editor.inStart(u"Тесты/Плохой.kvz"_s);
        QVERIFY(QDir().mkpath(m_editor.inStart(u"Тесты"_s)));
        // Declared out here so that the pipe outlives the branch that makes it and is still there
        // during the open; null in the other rows.
        std::unique_ptr<WatchedFifo> pipe;
        if (file == u"empty file")
            QVERIFY(writeFile(path, {}));
        else if (file == u"count of letters")
            QVERIFY(writeFile(path,
                              QByteArray::fromStdString(Scramble(TestFileFormat::QuestionCountKey) +
                                                        "\r\n" + Scramble("три") + "\r\n")));
        else if (file == u"another kind of file")
            QVERIFY(writeFile(path, "plain text\r\n"));
        else if (file == u"folder")
            QVERIFY(QDir().mkpath(path));
        else if (file == u"named pipe")
            pipe = std::make_unique<WatchedFifo>(path);

        // The question comes before the dialog. An empty path stands for a cancelled dialog.
        m_editor.prompts().expectQuestion(openQuestion, Prompts::Answer::Yes);
        m_editor.prompts().expectOpenFile(filter, file == u"dialog cancelled" ? QString() : path);
        if (!message.isEmpty())
            m_editor.prompts().expectNotice(message);
        action(u"N3"_s)->trigger();

        // Opening a pipe that has no writer can block for good, so the editor must turn it down
        // without waiting on it.
        QVERIFY(!pipe || !pipe->wasWaitedOn());
        QVERIFY(!action(u"N11"_s)->isEnabled());
        QVERIFY(!action(u"N4"_s)->isEnabled());
        for (const QString &name : screenButtons)
            QVERIFY2(!m_editor.control<QPushButton>(name)->isVisible(), qPrintable(name));

        // N11 was found disabled above, and trigger() on a disabled QAction emits nothing, so the
        // panel must stay hidden.
        if (command == u"print") {
            // Neither the menu nor its shortcut reaches the print panel.
            action(u"N11"_s)->trigger();
            QVERIFY(!m_editor.control<QPushButton>(u"Button10"_s)->isVisible());
            QVERIFY(m_editor.word().calls().isEmpty());
        } else if (command == u"question list") {
            QVERIFY(!action(u"N12"_s)->isEnabled());
            QTest::keyClick(&m_editor.form(), Qt::Key_L, Qt::ControlModifier);
            // No widget of that name may exist, not even a hidden one.
            QVERIFY(!m_editor.control<QWidget>(u"QuestionList"_s));
        } else if (command == u"save and exit") {
            // N4 is disabled, so this must do nothing; the new test started further down shows
            // that the window did not close.
            action(u"N4"_s)->trigger();
        } else if (command == u"font") {
            QVERIFY(action(u"N10"_s)->isEnabled());
            m_editor.prompts().expectFont(std::nullopt);
            action(u"N10"_s)->trigger();
        } else if (command == u"new test") {
            m_editor.prompts().expectQuestion(newTestQuestion, Prompts::Answer::Yes);
            action(u"N8"_s)->trigger();
            QVERIFY(m_editor.nameTest(u"Другой"_s));
            QVERIFY(action(u"N11"_s)->isEnabled());
        } else if (command == u"open again") {
            m_editor.prompts().expectQuestion(openQuestion, Prompts::Answer::Yes);
            m_editor.prompts().expectOpenFile(filter, QString());
            action(u"N3"_s)->trigger();
            QVERIFY(!action(u"N11"_s)->isEnabled());
        }
        // The window is still there and takes a new test.
        if (command != u"new test") {
            m_editor.prompts().expectQuestion(newTestQuestion, Prompts::Answer::Yes);
            action(u"N8"_s)->trigger();
            QVERIFY(m_editor.nameTest(u"Другой"_s));
        }
        // BitBtn2 was hidden after the open, so seeing it again shows that the question screen is
        // back.
        QVERIFY(m_editor.control<QPushButton>(u"BitBtn2"_s)->isVisible());
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file, not a
// header; without it the class's meta-object code would be missing.
QTEST_MAIN(TestFailedOpen)
#include "tst_failedopen.moc"
