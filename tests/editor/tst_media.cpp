/*
 * Attaches, removes, shows and plays a question's sound and picture, and checks the window, the
 * test folder and the sound player's log together. init() starts an editor and names a test, so
 * each row begins on the first question of "Тест" with only the test file in its folder. source()
 * writes files to choose from, attach() queues the dialog's answer and clicks, and soundBox() and
 * pictureBox() sum up what is shown as one line of text. Going to the next question and back makes
 * the editor show the stored question afresh. That is why many tests check twice: right after
 * attaching the sound line reads the chosen path, and after coming back only the bare name.
 */
#include "editorfixture.h"
#include "filebytes.h"
#include "finishedtest.h"
#include "mediafixture.h"
#include "storage/testfile.h"
#include "testbuilders.h"
#include "watchedfifo.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

const QString soundFilter = u"Звуковые файлы (*.wav)"_s;

// The same kind of file with other bytes: a wave sound whose last sample differs, or a bitmap
// whose last pixel does.
QByteArray otherContent(const QString &fixtureName)
{
    // Flips bits in the last byte only, so the size and the header stay as they were and the file
    // still opens. XOR with 0x55 changes whatever value is there: 0x00 becomes 0x55 and 0xFF
    // becomes 0xAA. The fixture must hold at least one byte.
    QByteArray bytes = readFile(mediaFixture(fixtureName));
    bytes[bytes.size() - 1] = static_cast<char>(bytes[bytes.size() - 1] ^ 0x55);
    return bytes;
}

} // namespace

// Attaching, removing, showing and playing a question's picture and sound in the real window,
// with a scripted user and a sound player without sound.
class TestMedia : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

    QString testDir() const { return m_editor.inStart(u"Тест"_s); }
    QString inTest(const QString &name) const { return QDir(testDir()).filePath(name); }
    // Compared as an ordered list: Latin names come before Cyrillic ones, and "гром (2).wav" comes
    // before "гром.wav" because a space sorts before a dot.
    QStringList testFolder() const { return EditorFixture::entriesOf(testDir()); }
    QString caption(const char *button) const
    {
        // The caption shows which way the button works at the moment: "Добавить" when it would
        // attach, "Удалить" when it would remove.
        return m_editor.control<QPushButton>(QString::fromLatin1(button))->text();
    }
    QLabel *label(const char *name) const
    {
        return m_editor.control<QLabel>(QString::fromLatin1(name));
    }
    QWidget *player() const { return m_editor.control<QWidget>(u"MediaPlayer1"_s); }

    // A file outside the test folder, in a folder of the start folder or in the start folder.
    QString source(const QString &folder, const QString &name, const QByteArray &bytes) const
    {
        // An empty folder becomes "." so that mkpath() gets a valid path and the file lands in the
        // start folder itself.
        QDir(m_editor.startDir()).mkpath(folder.isEmpty() ? u"."_s : folder);
        const QString path = QDir(m_editor.inStart(folder)).filePath(name);
        // The file is closed as the function returns, so its bytes are on disk before the caller
        // uses the path. A failed write is not reported here; it shows in the checks that follow.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    void attachSound(const QString &path)
    {
        // The answer is queued before the click because the dialog opens inside it. An empty path
        // stands for a cancelled dialog.
        m_editor.prompts().expectOpenFile(soundFilter, path);
        m_editor.click(u"Button1"_s);
    }
    void attachPicture(const QString &path)
    {
        m_editor.prompts().expectOpenPicture(path);
        m_editor.click(u"Button3"_s);
    }
    void attach(bool sound, const QString &path)
    {
        sound ? attachSound(path) : attachPicture(path);
    }
    // Clicks the same button that attaches, so it removes only while something is attached. On an
    // empty box the click would open a dialog for which no answer is queued.
    void remove(bool sound) { m_editor.click(sound ? u"Button1"_s : u"Button3"_s); }

    // Fills the question validly and moves on to the next one.
    void nextQuestion()
    {
        m_editor.typeQuestion(u"Что слышно?"_s, {u"гром"_s, u"дождь"_s}, {1});
        m_editor.click(u"BitBtn2"_s);
    }
    void previousQuestion() { m_editor.click(u"BitBtn1"_s); }

    // What the sound box shows: caption, line, player visible and the file it holds open.
    QString soundBox()
    {
        // For example "Удалить | гром.wav | shown | гром.wav". The last field is empty when the
        // player holds no file. All four values go into one arg() call, so a percent sign in a
        // file name is not taken for a place to fill.
        return u"%1 | %2 | %3 | %4"_s.arg(caption("Button1"), label("Label2")->text(),
                                          player()->isVisible() ? u"shown"_s : u"hidden"_s,
                                          QFileInfo(m_editor.sound().openFile()).fileName());
    }
    // What the picture box shows: caption and which image is up.
    QString pictureBox() const { return m_editor.pictureBox(); }

    // The question has neither sound nor picture, also when shown again, and the test folder
    // holds only the test file.
    void verifyNothingAttached()
    {
        // The first pass checks the window as it stands, the second after the question was left
        // and shown again, so something attached to the stored question but not drawn would still
        // be found. It fills in the question on the way. Image2 is the label that is up when there
        // is no picture to show.
        QCOMPARE(soundBox(), u"Добавить |  | hidden | "_s);
        QCOMPARE(pictureBox(), u"Добавить | Image2"_s);
        QCOMPARE(testFolder(), QStringList{u"Тест.kvz"_s});
        nextQuestion();
        previousQuestion();
        QCOMPARE(soundBox(), u"Добавить |  | hidden | "_s);
        QCOMPARE(pictureBox(), u"Добавить | Image2"_s);
    }

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }

    void init()
    {
        QVERIFY(m_editor.start());
        // Copies go into the test's folder, which exists only once the test has a name.
        QVERIFY(m_editor.nameTest(u"Тест"_s));
    }

    void cleanup() { m_editor.finish(); }

    void cancelledDialog_changesNothing_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::newRow("sound") << true;
        QTest::newRow("picture") << false;
    }

    void cancelledDialog_changesNothing()
    {
        QFETCH(bool, sound);
        attach(sound, QString());
        verifyNothingAttached();
    }

    void attachSound_copiesOpensAndShowsThePath_thenRemoveTakesItAway()
    {
        const QString chosen =
            source(u"звуки"_s, u"гром.wav"_s, readFile(mediaFixture(u"tone.wav"_s)));
        attachSound(chosen);
        // Right after attaching, the line shows the full path that was chosen, while the player
        // already holds the copy in the test folder.
        QCOMPARE(soundBox(), u"Удалить | %1 | shown | гром.wav"_s.arg(chosen));
        QVERIFY(player()->isEnabled());
        QCOMPARE(readFile(inTest(u"гром.wav"_s)), readFile(chosen));

        // Empties the log so that the comparison below sees only the calls made by the removal.
        m_editor.sound().clearLog();
        remove(true);
        QCOMPARE(soundBox(), u"Добавить |  | hidden | "_s);
        // The player must let go of the copy when it is removed, and must do so once.
        QCOMPARE(m_editor.sound().log(), QStringList{u"close"_s});
        QCOMPARE(testFolder(), QStringList{u"Тест.kvz"_s});
        // Only the copy goes; the file the user chose keeps its bytes.
        QCOMPARE(readFile(chosen), readFile(mediaFixture(u"tone.wav"_s)));
    }

    void attaching_givesTheFocusBackToTheBoxBeingTyped_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QString>("typingBox");
        QTest::addColumn<QString>("focusAfter");
        // Three rows for each kind, six in all. An empty typingBox means that no box is clicked
        // before attaching.
        for (const bool sound : {true, false}) {
            const char *kind = sound ? "sound" : "picture";
            QTest::addRow("%s, nothing typed yet: the question box", kind)
                << sound << QString() << u"Memo1"_s;
            QTest::addRow("%s, typing the question", kind) << sound << u"Memo1"_s << u"Memo1"_s;
            QTest::addRow("%s, typing an answer", kind) << sound << u"Edit3"_s << u"Edit3"_s;
        }
    }

    void attaching_givesTheFocusBackToTheBoxBeingTyped()
    {
        QFETCH(bool, sound);
        QFETCH(QString, typingBox);
        QFETCH(QString, focusAfter);
        // A click moves the focus as the teacher would, before the media button gets a chance to
        // take it.
        if (!typingBox.isEmpty())
            QTest::mouseClick(m_editor.control<QWidget>(typingBox), Qt::LeftButton);
        const QString chosen =
            sound ? source(u"звуки"_s, u"гром.wav"_s, readFile(mediaFixture(u"tone.wav"_s)))
                  : source(u"рисунки"_s, u"flag.bmp"_s, readFile(mediaFixture(u"flag.bmp"_s)));
        attach(sound, chosen);

        // The Space typed next is a telling key: on a focused button it would click, and that
        // button would now remove the file just attached.
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        // Typing on goes into the box; the picture or sound stays.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // Memo1 keeps its text in plainText, while the answer boxes have a text property.
        QCOMPARE(m_editor.control<QWidget>(focusAfter)
                     ->property(focusAfter == u"Memo1"_s ? "plainText" : "text"),
                 QVariant(u" "_s));
        QCOMPARE(m_editor.control<QPushButton>(sound ? u"Button1"_s : u"Button3"_s)->text(),
                 u"Удалить"_s);
        QVERIFY(QFileInfo::exists(inTest(sound ? u"гром.wav"_s : u"flag.bmp"_s)));
    }

    void mediaDialogs_startWhereTheLastFileOfTheirKindCameFrom_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::newRow("sound") << true;
        QTest::newRow("picture") << false;
    }

    void mediaDialogs_startWhereTheLastFileOfTheirKindCameFrom()
    {
        QFETCH(bool, sound);
        // The first time: the test folder, which is the current folder.
        const auto expectDialog = [&](const QString &chosen, const QString &start) {
            // The third argument is where the dialog is expected to start; an empty one means the
            // current folder.
            if (sound)
                m_editor.prompts().expectOpenFile(soundFilter, chosen, start);
            else
                m_editor.prompts().expectOpenPicture(chosen, start);
        };
        const QString first =
            sound ? source(u"звуки"_s, u"гром.wav"_s, readFile(mediaFixture(u"tone.wav"_s)))
                  : source(u"рисунки"_s, u"flag.bmp"_s, readFile(mediaFixture(u"flag.bmp"_s)));
        expectDialog(first, QString());
        m_editor.click(sound ? u"Button1"_s : u"Button3"_s);
        // Choosing a file elsewhere must not move the current folder, or the other kind's dialog
        // below would no longer start in the test folder.
        QCOMPARE(QDir::currentPath(), m_editor.inStart(u"Тест"_s));

        // The next question's dialog starts where that file came from, with no name.
        nextQuestion();
        // The path ends in a slash, so it names the folder and suggests no file. The dialog is
        // cancelled this time, which leaves the box empty.
        expectDialog(QString(), QFileInfo(first).absolutePath() + u'/');
        m_editor.click(sound ? u"Button1"_s : u"Button3"_s);
        // The other kind still starts in the test folder.
        if (sound)
            m_editor.prompts().expectOpenPicture(QString(), QString());
        else
            m_editor.prompts().expectOpenFile(soundFilter, QString(), QString());
        m_editor.click(sound ? u"Button3"_s : u"Button1"_s);
    }

    void attachPicture_eachKindShowsAndIsCopied_thenRemoveTakesItAway_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("bitmap") << u"flag.bmp"_s;
        QTest::newRow("icon") << u"flag.ico"_s;
        QTest::newRow("JPEG image") << u"flag.jpg"_s;
        QTest::newRow("Windows metafile") << u"flag.wmf"_s;
        QTest::newRow("enhanced metafile") << u"flag.emf"_s;
    }

    void attachPicture_eachKindShowsAndIsCopied_thenRemoveTakesItAway()
    {
        QFETCH(QString, file);
        const QString chosen = source(u"рисунки"_s, file, readFile(mediaFixture(file)));
        attachPicture(chosen);
        QCOMPARE(pictureBox(), u"Удалить | Image1"_s);
        // The pixmap shown has exactly the label's size, whichever of the five formats it came
        // from.
        QCOMPARE(label("Image1")->pixmap().size(), label("Image1")->size());
        QCOMPARE(testFolder(), (QStringList{file, u"Тест.kvz"_s}));

        remove(false);
        QCOMPARE(pictureBox(), u"Добавить | Image2"_s);
        QCOMPARE(testFolder(), QStringList{u"Тест.kvz"_s});
        QVERIFY(QFileInfo::exists(chosen));
    }

    void attachedMedia_isShownAgainWithTheQuestion()
    {
        attachSound(source(u"звуки"_s, u"гром.wav"_s, readFile(mediaFixture(u"tone.wav"_s))));
        // Same picture content, but under a Cyrillic name, so the name has to survive being stored
        // with the question and read back.
        attachPicture(source(u"рисунки"_s, u"флаг.emf"_s, readFile(mediaFixture(u"flag.emf"_s))));
        nextQuestion();
        QCOMPARE(soundBox(), u"Добавить |  | hidden | "_s);
        QCOMPARE(pictureBox(), u"Добавить | Image2"_s);

        previousQuestion();
        // After coming back, the line holds only the bare name; the folder the file came from
        // shows up again only in the dialogs below.
        QCOMPARE(soundBox(), u"Удалить | гром.wav | shown | гром.wav"_s);
        QCOMPARE(pictureBox(), u"Удалить | Image1"_s);
        // The dialogs now offer the question's own files, in the folders they came from.
        m_editor.prompts().expectOpenPicture(QString(), m_editor.inStart(u"рисунки/флаг.emf"_s));
        // The button is clicked twice. The first click removes the picture without a prompt, and
        // only the second opens the dialog that the expectation above is waiting for.
        remove(false);
        m_editor.click(u"Button3"_s);
        m_editor.prompts().expectOpenFile(soundFilter, QString(),
                                          m_editor.inStart(u"звуки/гром.wav"_s));
        remove(true);
        m_editor.click(u"Button1"_s);
    }

    // The first column is the fixture that supplies the bytes, the second the name they are saved
    // under. Giving a sound JPEG the name "снимок.png" shows that a good picture is still refused
    // when its extension is not a known one.
    void unloadablePicture_isRefusedWithItsReasonAndNothingAttached_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("savedAs");
        QTest::newRow("damaged JPEG image") << u"damaged.jpg"_s << u"снимок.jpg"_s;
        QTest::newRow("damaged metafile") << u"damaged.wmf"_s << u"схема.wmf"_s;
        QTest::newRow("text named as a bitmap") << u"text.bmp"_s << u"текст.bmp"_s;
        QTest::newRow("unknown kind") << u"flag.jpg"_s << u"снимок.png"_s;
        // The rows from here on have headers that declare far more pixels than a question could
        // show. 16000 x 16000 at four bytes a pixel is 1,024,000,000 bytes. 65000 x 65000 is
        // 4,225,000,000 pixels, too many for a signed 32-bit count, and 100000 x 100000 is too
        // many for an unsigned one as well. Each has to end in the ordinary error.
        QTest::newRow("hostile: progressive JPEG declaring 16000 x 16000")
            << u"huge-16000.jpg"_s << u"снимок.jpg"_s;
        QTest::newRow("hostile: JPEG declaring 65000 x 65000")
            << u"huge-65000.jpg"_s << u"снимок.jpg"_s;
        QTest::newRow("hostile: bitmap declaring 100000 x 100000")
            << u"huge.bmp"_s << u"рисунок.bmp"_s;
        QTest::newRow("hostile: metafile with a bitmap of 100000 x 100000")
            << u"huge-bitmap.wmf"_s << u"схема.wmf"_s;
        QTest::newRow("hostile: enhanced metafile with a bitmap of 100000 x 100000")
            << u"huge-bitmap.emf"_s << u"схема.emf"_s;
    }

    void unloadablePicture_isRefusedWithItsReasonAndNothingAttached()
    {
        QFETCH(QString, file);
        QFETCH(QString, savedAs);
        const QString chosen = source(u"рисунки"_s, savedAs, readFile(mediaFixture(file)));
        // Queued in the order they come up: first the dialog, then the error about the file chosen
        // in it.
        m_editor.prompts().expectOpenPicture(chosen);
        m_editor.prompts().expectError(chosen);
        m_editor.click(u"Button3"_s);
        QCOMPARE(pictureBox(), u"Добавить | Image2"_s);
        // A refused picture must not leave a copy behind in the test folder.
        QCOMPARE(testFolder(), QStringList{u"Тест.kvz"_s});
    }

    // A named pipe without a writer, a link to one, a device or a folder: said at once, never
    // waited for, and nothing attached.
    void chosenFileThatIsNoFile_isRefusedWithoutWaiting_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QString>("chosen");
        for (const bool sound : {true, false}) {
            const char *kind = sound ? "sound" : "picture";
            QTest::addRow("%s: named pipe", kind) << sound << u"pipe"_s;
            QTest::addRow("%s: link to a named pipe", kind) << sound << u"link"_s;
            // This path is absolute, so the test uses it as it stands. The other rows get the
            // folder and the extension added.
            QTest::addRow("%s: endless device", kind) << sound << u"/dev/zero"_s;
            QTest::addRow("%s: folder", kind) << sound << u"folder"_s;
        }
    }

    void chosenFileThatIsNoFile_isRefusedWithoutWaiting()
    {
        QFETCH(bool, sound);
        QFETCH(QString, chosen);
        // The right extension keeps the name from being the reason for the refusal.
        const QString extension = sound ? u".wav"_s : u".bmp"_s;
        QVERIFY(QDir(m_editor.startDir()).mkpath(u"файлы/folder"_s + extension));
        // Held in a local variable, so the pipe is there during the click and can still be asked
        // about it afterwards.
        const WatchedFifo pipe(m_editor.inStart(u"файлы/pipe"_s + extension));
        QVERIFY(pipe.isMade());
        QVERIFY(QFile::link(pipe.path(), m_editor.inStart(u"файлы/link"_s + extension)));
        // For a sound, "pipe" becomes "файлы/pipe.wav" under the start folder, while "/dev/zero"
        // is left alone.
        const QString path =
            chosen.startsWith(u'/') ? chosen : m_editor.inStart(u"файлы/"_s + chosen + extension);

        sound ? m_editor.prompts().expectOpenFile(soundFilter, path)
              : m_editor.prompts().expectOpenPicture(path);
        m_editor.prompts().expectError(
            u"Файл \"%1\" нельзя добавить к вопросу: это не обычный файл."_s.arg(path));
        m_editor.click(sound ? u"Button1"_s : u"Button3"_s);

        // Opening a pipe for reading normally blocks until a writer comes, and there is none here,
        // so an editor that simply opened the chosen path would hang.
        QVERIFY(!pipe.wasWaitedOn());
        verifyNothingAttached();
    }

    void waveNamedFileThatIsNoSound_isCopiedAndNamedButNotOpened()
    {
        const QString chosen =
            source(u"звуки"_s, u"шум.wav"_s, readFile(mediaFixture(u"text.wav"_s)));
        attachSound(chosen);
        // The last field is empty: the file is copied, named and the player is shown, but nothing
        // is open in it. No prompt is queued for attaching; the notice comes only when the
        // question is shown again.
        QCOMPARE(soundBox(), u"Удалить | %1 | shown | "_s.arg(chosen));
        QCOMPARE(readFile(inTest(u"шум.wav"_s)), readFile(chosen));

        nextQuestion();
        m_editor.prompts().expectNotice(u"Ошибка открытия теста. Тест неисправен."_s);
        previousQuestion();
        QCOMPARE(label("Label2")->text(), u"шум.wav"_s);
    }

    // The last column is the whole test folder after both questions have their file, in listing
    // order.
    void sameBareNameFromTwoFolders_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<QStringList>("folder");
        QTest::newRow("sounds, other content: a name of its own")
            << true << false << QStringList{u"гром (2).wav"_s, u"гром.wav"_s, u"Тест.kvz"_s};
        QTest::newRow("sounds, equal content: one copy")
            << true << true << QStringList{u"гром.wav"_s, u"Тест.kvz"_s};
        QTest::newRow("pictures, other content: a name of its own")
            << false << false << QStringList{u"гром (2).bmp"_s, u"гром.bmp"_s, u"Тест.kvz"_s};
        QTest::newRow("pictures, equal content: one copy")
            << false << true << QStringList{u"гром.bmp"_s, u"Тест.kvz"_s};
    }

    void sameBareNameFromTwoFolders()
    {
        QFETCH(bool, sound);
        QFETCH(bool, equal);
        QFETCH(QStringList, folder);
        const QString kind = sound ? u"tone.wav"_s : u"flag.bmp"_s;
        const QString name = sound ? u"гром.wav"_s : u"гром.bmp"_s;
        const QString first = source(u"первая"_s, name, readFile(mediaFixture(kind)));
        // otherContent() keeps the size, so only comparing the bytes can tell the two files apart.
        const QString second =
            source(u"вторая"_s, name, equal ? readFile(mediaFixture(kind)) : otherContent(kind));
        attach(sound, first);
        nextQuestion();
        attach(sound, second);

        QCOMPARE(testFolder(), folder);
        // The second file must not overwrite the first question's copy of the same name.
        QCOMPARE(readFile(inTest(name)), readFile(first));
        if (sound) {
            // The first entry is the second question's file in both cases: "гром (2).wav" when the
            // contents differ, "гром.wav" when one copy serves both.
            QCOMPARE(QFileInfo(m_editor.sound().openFile()).fileName(), folder.first());
        }
        previousQuestion();
        // The first question must still name its own file, whatever name the second one was given.
        if (sound)
            QCOMPARE(soundBox(), u"Удалить | %1 | shown | %1"_s.arg(name));
        else
            QCOMPARE(pictureBox(), u"Удалить | Image1"_s);
    }

    void removingAFileAnotherQuestionUses_keepsItForThatQuestion_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::newRow("sound") << true;
        QTest::newRow("picture") << false;
    }

    void removingAFileAnotherQuestionUses_keepsItForThatQuestion()
    {
        QFETCH(bool, sound);
        const QString kind = sound ? u"tone.wav"_s : u"flag.bmp"_s;
        const QString name = sound ? u"гром.wav"_s : u"гром.bmp"_s;
        const QString chosen = source(u"первая"_s, name, readFile(mediaFixture(kind)));
        attach(sound, chosen);
        nextQuestion();
        // Both questions now use one copy, since the name and the bytes are equal.
        attach(sound, chosen);
        remove(sound);
        // Removed from the second question only, so the copy has to stay for the first.
        QCOMPARE(testFolder(), (QStringList{name, u"Тест.kvz"_s}));

        previousQuestion();
        if (sound)
            QCOMPARE(soundBox(), u"Удалить | %1 | shown | %1"_s.arg(name));
        else
            QCOMPARE(pictureBox(), u"Удалить | Image1"_s);
        // The first question was the last to use the copy, so this time the file goes as well.
        remove(sound);
        QCOMPARE(testFolder(), QStringList{u"Тест.kvz"_s});
    }

    void choosingAFileInTheTestFolder_leavesItAsItWas_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::newRow("sound: named and opened") << true;
        QTest::newRow("picture: named and shown") << false;
    }

    void choosingAFileInTheTestFolder_leavesItAsItWas()
    {
        QFETCH(bool, sound);
        const QString name = sound ? u"гром.wav"_s : u"гром.bmp"_s;
        // Written straight into the test folder, so the chosen file is already where a copy of it
        // would go.
        const QString inFolder =
            source(u"Тест"_s, name, readFile(mediaFixture(sound ? u"tone.wav"_s : u"flag.bmp"_s)));
        // The odd second matters: a copy's time is rounded to an even one, as the next test shows,
        // so 37 surviving means that the file was not copied onto itself.
        const QDateTime stamp(QDate(2024, 3, 14), QTime(10, 15, 37));
        {
            // The block closes the file before the editor touches it. Setting the time needs an
            // open file, and ReadWrite opens it without emptying it, as WriteOnly would.
            QFile file(inFolder);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        const QByteArray before = readFile(inFolder);

        attach(sound, inFolder);

        QCOMPARE(readFile(inFolder), before);
        QCOMPARE(QFileInfo(inFolder).lastModified(), stamp);
        QCOMPARE(testFolder(), (QStringList{name, u"Тест.kvz"_s}));
        // The line shows the whole path even for a file inside the test folder; the bare name
        // comes only once the question is shown again, below.
        if (sound)
            QCOMPARE(soundBox(), u"Удалить | %1 | shown | %2"_s.arg(inFolder, name));
        else
            QCOMPARE(pictureBox(), u"Удалить | Image1"_s);
        nextQuestion();
        previousQuestion();
        if (sound)
            QCOMPARE(soundBox(), u"Удалить | %1 | shown | %1"_s.arg(name));
    }

    void copy_carriesTheOriginalsTimeToTwoSeconds()
    {
        const QString chosen =
            source(u"звуки"_s, u"гром.wav"_s, readFile(mediaFixture(u"tone.wav"_s)));
        {
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // An odd second is needed to see the rounding: 37 comes out as 36 on the copy, while
            // an even one would match without it.
            QVERIFY(file.setFileTime(QDateTime(QDate(2024, 3, 14), QTime(10, 15, 37)),
                                     QFileDevice::FileModificationTime));
        }
        attachSound(chosen);
        QCOMPARE(QFileInfo(inTest(u"гром.wav"_s)).lastModified(),
                 QDateTime(QDate(2024, 3, 14), QTime(10, 15, 36)));
    }

    // The λ is not in code page 1251, and a question mark is not allowed in a Windows file name.
    // Each becomes an underscore, so "λ-волна?.wav" turns into "_-волна_.wav", and the rest of the
    // name stays.
    void nameOutsideTheCodePage_isCopiedUnderItsSafeSpelling()
    {
        const QString chosen =
            source(u"звуки"_s, u"λ-волна?.wav"_s, readFile(mediaFixture(u"tone.wav"_s)));
        attachSound(chosen);
        QCOMPARE(testFolder(), (QStringList{u"_-волна_.wav"_s, u"Тест.kvz"_s}));
        nextQuestion();
        previousQuestion();
        // The question has to carry the new spelling, or its own file could not be found when it
        // is shown again.
        QCOMPARE(soundBox(), u"Удалить | _-волна_.wav | shown | _-волна_.wav"_s);
    }

    void missingFiles_areReportedWhenTheQuestionIsShown()
    {
        attachSound(source(u"звуки"_s, u"гром.wav"_s, readFile(mediaFixture(u"tone.wav"_s))));
        attachPicture(source(u"рисунки"_s, u"флаг.bmp"_s, readFile(mediaFixture(u"flag.bmp"_s))));
        nextQuestion();
        // Deleted while the next question is on the screen, so the loss is met only on the way
        // back.
        QVERIFY(QFile::remove(inTest(u"гром.wav"_s)));
        QVERIFY(QFile::remove(inTest(u"флаг.bmp"_s)));

        m_editor.prompts().expectNotice(
            u"Файл рисунка \"флаг.bmp\" не найден.\rПроверьте папку с тестом."_s);
        previousQuestion();

        // The two kinds report a loss differently: a missing sound is told in the sound line, with
        // the player shown but empty, and a missing picture by a notice. Both captions go back to
        // "Добавить".
        QCOMPARE(soundBox(),
                 u"Добавить | Файл \"гром.wav\" не найден в папке \"Тест\" | shown | "_s);
        QCOMPARE(pictureBox(), u"Добавить | Image2"_s);
    }

    // A file of the question that will not open is reported; the picture box shows this
    // question's picture or none, never the one of the question shown before, and a sound or
    // picture that is there but will not open can be removed.
    void fileThatWillNotOpen_leavesNothingOfThePreviousQuestion_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("damagePicture");
        QTest::addColumn<QString>("shownPicture");
        QTest::addColumn<QString>("soundCaption");
        QTest::newRow("a sound that will not open, no picture")
            << u"text.wav"_s << false << false << u"Добавить | Image2"_s << u"Удалить"_s;
        QTest::newRow("a sound that will not open, a picture")
            << u"text.wav"_s << true << false << u"Удалить | Image1"_s << u"Удалить"_s;
        QTest::newRow("a damaged picture")
            << QString() << true << true << u"Удалить | Image2"_s << u"Добавить"_s;
    }

    // The first question gets a good picture and the second a file that will not open. Going back
    // to the first puts its picture into Image1, so whatever is left over from it would be visible
    // on the way forward again.
    void fileThatWillNotOpen_leavesNothingOfThePreviousQuestion()
    {
        QFETCH(QString, sound);
        QFETCH(bool, picture);
        QFETCH(bool, damagePicture);
        QFETCH(QString, shownPicture);
        QFETCH(QString, soundCaption);
        attachPicture(mediaFixture(u"flag.bmp"_s));
        nextQuestion();
        if (!sound.isEmpty())
            attachSound(mediaFixture(sound));
        if (picture) {
            // A plain red picture, so that it can be told from the first question's flag. A new
            // QImage has undefined pixels until it is filled.
            QImage red(8, 6, QImage::Format_RGB32);
            red.fill(Qt::red);
            const QString path = m_editor.inStart(u"красный.bmp"_s);
            QVERIFY(red.save(path));
            attachPicture(path);
        }
        previousQuestion();
        QCOMPARE(pictureBox(), u"Удалить | Image1"_s);
        // Taken from the label itself, as scaled for showing, so that it can be compared with what
        // the label holds later.
        const QImage firstPicture = label("Image1")->pixmap().toImage();
        // The copy is spoiled only now, because a damaged picture would have been refused when it
        // was chosen. The file is closed at the end of the block, before the editor reads it.
        if (damagePicture) {
            QFile copy(inTest(u"красный.bmp"_s));
            QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
            copy.write(readFile(mediaFixture(u"damaged.jpg"_s)));
        }

        m_editor.prompts().expectNotice(u"Ошибка открытия теста. Тест неисправен."_s);
        nextQuestion();
        QCOMPARE(pictureBox(), shownPicture);
        QCOMPARE(caption("Button1"), soundCaption);
        // With Image2 up there is nothing to compare, so the check applies only when a picture is
        // actually showing.
        if (label("Image1")->isVisible())
            QVERIFY(label("Image1")->pixmap().toImage() != firstPicture);
    }

    void play_withoutAudioDevice_showsTheReason()
    {
        attachSound(source(u"звуки"_s, u"гром.wav"_s, readFile(mediaFixture(u"tone.wav"_s))));
        m_editor.sound().failPlayWith(u"Нет устройства воспроизведения звука"_s);
        m_editor.prompts().expectError(u"Нет устройства воспроизведения звука"_s);
        // Play is looked up inside the player, as a child widget with that object name. The
        // failure set above must then surface as an error prompt and leave the player stopped.
        QTest::mouseClick(player()->findChild<QWidget *>(u"Play"_s), Qt::LeftButton);
        QCOMPARE(m_editor.sound().state(), SoundPlayer::State::Stopped);
    }

    void openedTest_namesFromTheFile_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("shownSound");
        QTest::addColumn<QString>("shownPicture");
        // Every prompt the question's showing brings, in order.
        QTest::addColumn<QStringList>("notices");
        // The %1 is filled in by the rows, each with the name exactly as the test file has it.
        const QString missingPicture =
            u"Файл рисунка \"%1\" не найден.\rПроверьте папку с тестом."_s;
        const QString faulty = u"Ошибка открытия теста. Тест неисправен."_s;
        QTest::newRow("both in the folder")
            << u"гром.wav"_s << u"флаг.bmp"_s << u"Удалить | гром.wav | shown | гром.wav"_s
            << u"Удалить | Image1"_s << QStringList();
        // The names differ from those on disk in letter case only. The line keeps the test file's
        // spelling, while the player's field shows the name the file really has.
        QTest::newRow("names in other letters, as a Windows folder may give them")
            << u"ГРОМ.WAV"_s << u"Флаг.BMP"_s << u"Удалить | ГРОМ.WAV | shown | гром.wav"_s
            << u"Удалить | Image1"_s << QStringList();
        // Both files do exist one folder up, where the test puts them, so "not found" can come
        // only from the refusal to leave the folder. The message names the test's title, "Дроби",
        // and not the folder on disk, which is "Тесты".
        QTest::newRow("names that leave the folder")
            << u"../гром.wav"_s << u"../флаг.bmp"_s
            << u"Добавить | Файл \"../гром.wav\" не найден в папке \"Дроби\" | shown | "_s
            << u"Добавить | Image2"_s << QStringList{missingPicture.arg(u"../флаг.bmp"_s)};
        QTest::newRow("symbolic links out of the folder")
            << u"ссылка.wav"_s << u"ссылка.bmp"_s
            << u"Добавить | Файл \"ссылка.wav\" не найден в папке \"Дроби\" | shown | "_s
            << u"Добавить | Image2"_s << QStringList{missingPicture.arg(u"ссылка.bmp"_s)};
        QTest::newRow("a wave name that is no sound")
            << u"шум.wav"_s << u"флаг.bmp"_s << u"Удалить | шум.wav | shown | "_s
            << u"Удалить | Image1"_s << QStringList{faulty};
        // "Удалить" together with Image2 means that the file is there and can be removed, but
        // cannot be shown.
        QTest::newRow("a damaged picture")
            << u"гром.wav"_s << u"битый.jpg"_s << u"Удалить | гром.wav | shown | гром.wav"_s
            << u"Удалить | Image2"_s << QStringList{faulty};
        QTest::newRow("a hostile picture")
            << u"гром.wav"_s << u"огромный.wmf"_s << u"Удалить | гром.wav | shown | гром.wav"_s
            << u"Удалить | Image2"_s << QStringList{faulty};
        // Both files fail to open, but the list holds a single notice, so a second one would be
        // unexpected.
        QTest::newRow("a hostile picture and a wave name that is no sound: said once")
            << u"шум.wav"_s << u"огромный.wmf"_s << u"Удалить | шум.wav | shown | "_s
            << u"Удалить | Image2"_s << QStringList{faulty};
    }

    void openedTest_namesFromTheFile()
    {
        QFETCH(QString, sound);
        QFETCH(QString, picture);
        QFETCH(QString, shownSound);
        QFETCH(QString, shownPicture);
        QFETCH(QStringList, notices);
        const QString folder = u"Тесты"_s;
        // The same five files are laid out for each row, and only the names written into the test
        // file differ.
        source(folder, u"гром.wav"_s, readFile(mediaFixture(u"tone.wav"_s)));
        source(folder, u"флаг.bmp"_s, readFile(mediaFixture(u"flag.bmp"_s)));
        source(folder, u"шум.wav"_s, readFile(mediaFixture(u"text.wav"_s)));
        source(folder, u"битый.jpg"_s, readFile(mediaFixture(u"damaged.jpg"_s)));
        source(folder, u"огромный.wmf"_s, readFile(mediaFixture(u"huge-bitmap.wmf"_s)));
        // An empty folder puts these two in the start folder, which is what "../" leads to from
        // "Тесты" and what the links point at.
        const QString outsideSound =
            source(QString(), u"гром.wav"_s, readFile(mediaFixture(u"tone.wav"_s)));
        const QString outsidePicture =
            source(QString(), u"флаг.bmp"_s, readFile(mediaFixture(u"flag.bmp"_s)));
        QVERIFY(QFile::link(outsideSound, m_editor.inStart(u"Тесты/ссылка.wav"_s)));
        QVERIFY(QFile::link(outsidePicture, m_editor.inStart(u"Тесты/ссылка.bmp"_s)));
        const QString path = m_editor.inStart(u"Тесты/Дроби.kvz"_s);
        // The test file is written directly, without the editor, so that it can hold names that
        // attaching a file would not give it.
        QVERIFY(
            WriteTestFile(path, testOf(u"Дроби", {question(u"Что слышно?", {u"гром#"_s, u"дождь"_s},
                                                           "1", sound, picture)}))
                .ok);

        // init() has left a named test open, so opening another one asks first. The queue follows
        // the order of events: the question, the file dialog, then the notices from showing the
        // question.
        m_editor.prompts().expectQuestion(
            u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s,
            Prompts::Answer::Yes);
        m_editor.prompts().expectOpenFile(u"Файлы тестов (*.kvz)"_s, path);
        for (const QString &notice : notices)
            m_editor.prompts().expectNotice(notice);
        m_editor.trigger(u"N3"_s);

        QCOMPARE(soundBox(), shownSound);
        QCOMPARE(pictureBox(), shownPicture);

        // In editing, a missing sound or picture can only be replaced, never deleted.
        m_editor.click(u"BitBtn3"_s);
        // Only an empty sound box is clicked: its dialog opens and is cancelled. With "Удалить"
        // showing, the click would mean a removal.
        if (caption("Button1") == u"Добавить"_s) {
            m_editor.prompts().expectOpenFile(soundFilter, QString());
            m_editor.click(u"Button1"_s);
        }
        // Together with the next two checks this shows that the files outside the folder kept
        // their place and their bytes. The last check shows that the link itself was not replaced
        // by a copy.
        QCOMPARE(outsideSound, m_editor.inStart(u"гром.wav"_s));
        QCOMPARE(readFile(outsideSound), readFile(mediaFixture(u"tone.wav"_s)));
        QCOMPARE(readFile(outsidePicture), readFile(mediaFixture(u"flag.bmp"_s)));
        QVERIFY(QFileInfo(m_editor.inStart(u"Тесты/ссылка.wav"_s)).isSymLink());
    }

    // A test file can hold anything in its names: the title and the sound line show them as
    // they stand, and read so to a screen reader, never as formatting or a picture to load.
    void namesThatLookLikeMarkup_areShownAsTheyStand()
    {
        const QString title = u"<b>Дроби</b>"_s;
        // As rich text this would be an image to load; as plain text it is a file name that does
        // not exist, so the sound line reports it as missing.
        const QString sound = u"<img src=\"гром.png\">.wav"_s;
        QDir(m_editor.startDir()).mkpath(u"Тесты"_s);
        const QString path = m_editor.inStart(u"Тесты/Дроби.kvz"_s);
        QVERIFY(WriteTestFile(path, testOf(title, {question(u"Что слышно?",
                                                            {u"гром#"_s, u"дождь"_s}, "1", sound)}))
                    .ok);
        m_editor.prompts().expectQuestion(
            u"Если набираемый Вами тест еще не сохранен, он будет забыт.\rОткрыть новый тест?"_s,
            Prompts::Answer::Yes);
        m_editor.prompts().expectOpenFile(u"Файлы тестов (*.kvz)"_s, path);
        m_editor.trigger(u"N3"_s);

        const auto read = [this](const QString &name) {
            // Asks for the name a screen reader would read out. A widget without an accessible
            // interface gives an empty string, so the comparison fails instead of following a null
            // pointer.
            QAccessibleInterface *shown =
                QAccessible::queryAccessibleInterface(m_editor.control<QWidget>(name));
            return shown ? shown->text(QAccessible::Name) : QString();
        };
        QCOMPARE(read(u"RxLabel2"_s), title);
        QCOMPARE(read(u"Label2"_s), u"Файл \"%1\" не найден в папке \"%2\""_s.arg(sound, title));
    }

    void replacingASound_closesThePlayerBeforeTheCopy()
    {
        const QString chosen =
            source(u"звуки"_s, u"гром.wav"_s, readFile(mediaFixture(u"tone.wav"_s)));
        attachSound(chosen);
        // Started first, so that the removal meets a player that has been set going and not merely
        // opened.
        QTest::mouseClick(player()->findChild<QWidget *>(u"Play"_s), Qt::LeftButton);
        remove(true);
        // Cleared after the removal, so both closes in the expected log belong to the second
        // attaching. The open has to come last, when the copy is in place.
        m_editor.sound().clearLog();
        attachSound(chosen);
        QCOMPARE(m_editor.sound().log(), (QStringList{u"close"_s, u"close"_s, u"open гром.wav"_s}));
    }

    // attachedBefore says what the saved test contains, and changed says whether the attachment is
    // altered after the save. Together they choose the change: remove what was there, or attach
    // what was not.
    void mediaChangedAfterASave_makesClosingAskAboutTheLoss_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("attachedBefore");
        QTest::addColumn<bool>("changed");
        QTest::newRow("nothing changed: the saved test is all there is") << true << true << false;
        QTest::newRow("a sound attached") << true << false << true;
        QTest::newRow("a sound removed") << true << true << true;
        QTest::newRow("a picture attached") << false << false << true;
        QTest::newRow("a picture removed") << false << true << true;
    }

    void mediaChangedAfterASave_makesClosingAskAboutTheLoss()
    {
        QFETCH(bool, sound);
        QFETCH(bool, attachedBefore);
        QFETCH(bool, changed);
        const QString chosen =
            sound ? source(u"звуки"_s, u"гром.wav"_s, readFile(mediaFixture(u"tone.wav"_s)))
                  : source(u"рисунки"_s, u"флаг.bmp"_s, readFile(mediaFixture(u"flag.bmp"_s)));
        // The question needs a text and a marked answer, as the test is finished and saved below.
        m_editor.typeQuestion(u"Что это?"_s, {u"гром"_s, u"флаг"_s}, {1});
        if (attachedBefore)
            attach(sound, chosen);
        m_editor.click(u"Button6"_s);
        FinishedTest::enterCriteria(m_editor, u"1"_s, u"0"_s, u"-1"_s);
        m_editor.click(u"Button5"_s);
        QVERIFY(m_editor.control<QWidget>(u"Panel1"_s)->isVisible());
        // The way back to the question after the save: Button9 leaves the closing panel and
        // Button2 leaves the criteria. Without it the media buttons would not be at hand.
        m_editor.click(u"Button9"_s);
        m_editor.click(u"Button2"_s);

        if (changed)
            attachedBefore ? remove(sound) : attach(sound, chosen);
        // The wording shows whether the editor believes there is unsaved work: it warns about
        // closing without saving only if the attachment changed after the save.
        m_editor.prompts().expectQuestion(changed ? u"Закрыть программу без сохранения?"_s
                                                  : u"Закрыть программу?"_s,
                                          Prompts::Answer::No);
        // close() asks the question before it returns. The answer No must keep the window open,
        // and cleanup() then ends the editor.
        m_editor.form().close();
        QVERIFY(m_editor.form().isVisible());
    }
};

QTEST_MAIN(TestMedia)
#include "tst_media.moc"
