/*
 * Checks the recovery copy of an unsaved test: its conversion to JSON and back, the writer that
 * keeps the file up to date, and what is offered or set aside at start-up. The writer works on
 * another thread, so a test calls waitUntilWritten, or lets the RecoveryCopy go out of scope,
 * before it looks at the folder. Files are real ones in a QTemporaryDir; the FileWriting classes
 * pass calls on to the system but can hold one back or fail it. Most comparisons read the file
 * back and set it against a state captured from the model.
 */
#include "workflow/recoverycopy.h"

#include "faultyfilewriting.h"
#include "platform/fileservices.h"
#include "testbuilders.h"
#include "workflow/finishing.h"
#include "workflow/navigation.h"
#include "workflow/questionrules.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <optional>
#include <semaphore>

using namespace Qt::StringLiterals;
using Workflow::RecoveryState;

namespace {

// The first field in which two states differ, so that a failure says where.
QString firstDifference(const RecoveryState &a, const RecoveryState &b)
{
    // The sizes come first because the loop below indexes b by the length of a.
    if (a.questions.size() != b.questions.size())
        return u"question count %1 against %2"_s.arg(a.questions.size()).arg(b.questions.size());
    // A state holds no spare element, so index 0 is question 1 here, while model.Questions keeps
    // question 1 at index 1.
    for (std::size_t i = 0; i < a.questions.size(); ++i) {
        if (a.questions[i] != b.questions[i])
            return u"question %1"_s.arg(i + 1);
    }
    const std::pair<bool, const char *> fields[] = {
        {a.TestName == b.TestName, "title"},
        {a.TestDir == b.TestDir, "test folder"},
        {a.TestFileName == b.TestFileName, "test file name"},
        {a.TestFile == b.TestFile, "test file"},
        {a.namedTestFile == b.namedTestFile, "named test file"},
        {a.arrayLength == b.arrayLength, "array length"},
        {a.CurrentQuestion == b.CurrentQuestion, "current question"},
        {a.LoadedCount == b.LoadedCount, "loaded count"},
        {a.ViewMode == b.ViewMode, "view mode"},
        {a.storedCriteria == b.storedCriteria, "stored criteria"},
        {a.screen == b.screen, "question boxes"},
        {a.shownCriteria == b.shownCriteria, "grading boxes"},
        {a.savedAt == b.savedAt, "time"},
    };
    for (const auto &[same, name] : fields) {
        if (!same)
            return QString::fromLatin1(name);
    }
    // Every member that the comparison of two states covers needs its row above: copyDifference
    // returns this text, and its callers take an empty one to mean that the states are equal.
    return {};
}

// Text goes in as Unicode and is kept in code page 1251, as the model keeps it. The marked places
// count from 1, so {1, 3} sets Marks[0] and Marks[2]. Too many options or a place out of range
// makes at() throw instead of writing past the array.
Workflow::QuestionForm boxes(const QString &text, const QStringList &options,
                             const QList<int> &marked = {})
{
    Workflow::QuestionForm form;
    form.QuestionText = toCp1251(text);
    for (int i = 0; i < options.size(); ++i)
        form.Answers.at(i) = toCp1251(options.at(i));
    for (const int place : marked)
        form.Marks.at(place - 1) = true;
    return form;
}

// The order is the grade five, four, three and then the time; a time left out becomes an empty
// string.
Criteria grading(const QString &five, const QString &four, const QString &three,
                 const QString &time = {})
{
    return {toCp1251(five), toCp1251(four), toCp1251(three), toCp1251(time)};
}

// An unsaved test just after the naming step, with one blank question on screen. Element 0 of
// Questions is a spare, so this single question gives an array length of 2.
TestModel named(const QString &dir)
{
    TestModel model = testOf(u"Дроби"_s, {Vopros{}});
    model.TestDir = dir;
    model.TestFileName = "Дроби.kvz";
    model.TestFile = dir + u"/Дроби.kvz"_s;
    model.namedTestFile = model.TestFile;
    model.CurrentQuestion = 1;
    return model;
}

TestModel largest(const QString &dir)
{
    TestModel model = named(dir);
    // One element more than the questions, for the spare at index 0: 65,535 questions take 65,536
    // elements. The counter is a size_t because a 16-bit one would wrap to 0 before it reached
    // that size.
    model.Questions.resize(std::size_t(Workflow::MaxQuestionCount) + 1);
    for (std::size_t i = 1; i < model.Questions.size(); ++i)
        model.Questions[i] = question(u"Вопрос %1"_s.arg(i), {u"да"_s, u"нет#"_s}, "01");
    model.QuestionCount = Workflow::MaxQuestionCount;
    model.CurrentQuestion = Workflow::MaxQuestionCount;
    return model;
}

// A file that can't be opened gives the same empty array as an empty file, so a caller that
// compares contents must first make sure there are some.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy that can't be read turns into a default state, which then shows up as a difference from
// the expected one.
RecoveryState readBack(const QString &copy)
{
    return Workflow::readRecoveryCopy(copy).value_or(RecoveryState{});
}

// Where the copy at path differs from the model with these boxes on screen (any boxes when none
// are given); empty when it holds just that.
QString copyDifference(const QString &path, const TestModel &model,
                       const std::optional<Workflow::QuestionForm> &screen)
{
    const RecoveryState written = readBack(path);
    // The grading boxes are expected to be empty, so this fits only a copy whose last record was
    // given none.
    RecoveryState expected =
        Workflow::captureRecoveryState(model, screen.value_or(written.screen), {});
    // The two captures happen at different moments, so the time is taken over and left out of the
    // comparison.
    expected.savedAt = written.savedAt;
    return written == expected ? QString() : firstDifference(written, expected);
}

// The real system calls, except that the first new file waits until the test lets it go on: what
// the window asks meanwhile piles up for the writer's next turn.
class GatedFileWriting final : public FileWriting
{
public:
    // Called on the test's thread while the writer waits in createNew; coming before the writer
    // gets there is fine too, as the semaphore keeps the release. Call it once, before
    // waitUntilWritten, which otherwise waits for a write that can't go on.
    void open() { m_gate.release(); }

    int createNew(const QString &path, unsigned permissions, int &handle) override
    {
        // The flag is touched only in createNew, so it needs no lock. Without it a second file
        // would wait for a release that never comes.
        if (!m_passed) {
            m_gate.acquire();
            m_passed = true;
        }
        return m_real.createNew(path, permissions, handle);
    }
    int setPermissions(int handle, unsigned permissions) override
    {
        return m_real.setPermissions(handle, permissions);
    }
    int write(int handle, const char *data, std::size_t size, std::size_t &written) override
    {
        return m_real.write(handle, data, size, written);
    }
    int syncData(int handle) override { return m_real.syncData(handle); }
    int close(int handle) override { return m_real.close(handle); }
    int rename(const QString &from, const QString &to) override { return m_real.rename(from, to); }
    int remove(const QString &path) override { return m_real.remove(path); }

private:
    PosixFileWriting m_real;
    // Starting at 0 makes the first acquire block.
    std::binary_semaphore m_gate{0};
    bool m_passed = false;
};

// The real system calls on a disk that is full until the test frees it.
class FillingDisk final : public FileWriting
{
public:
    // Atomic because the test clears it on its own thread while the writer reads it on another.
    std::atomic<bool> full = true;

    int createNew(const QString &path, unsigned permissions, int &handle) override
    {
        return m_real.createNew(path, permissions, handle);
    }
    int setPermissions(int handle, unsigned permissions) override
    {
        return m_real.setPermissions(handle, permissions);
    }
    int write(int handle, const char *data, std::size_t size, std::size_t &written) override
    {
        // A refused write must report that no bytes went out. The error is returned as an errno
        // value, not left in errno.
        written = 0;
        return full ? ENOSPC : m_real.write(handle, data, size, written);
    }
    int syncData(int handle) override { return m_real.syncData(handle); }
    int close(int handle) override { return m_real.close(handle); }
    int rename(const QString &from, const QString &to) override { return m_real.rename(from, to); }
    int remove(const QString &path) override { return m_real.remove(path); }

private:
    PosixFileWriting m_real;
};

} // namespace

Q_DECLARE_METATYPE(RecoveryState)

class TestRecoveryCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Test mode points the standard locations at separate test directories, so the run can't touch
    // the files of the user who starts it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void state_writtenAndReadBack_isEqual_data()
    {
        QTest::addColumn<RecoveryState>("state");
        const QString dir = u"/школа/тесты/Дроби"_s;

        QTest::newRow("the naming step done: one blank question")
            << Workflow::captureRecoveryState(named(dir), {}, {});

        TestModel typing = named(dir);
        typing.Questions.at(1) = question(u"1/2 + 1/4 = ?\r\nСократите"_s,
                                          {u"3/4#"_s, {}, u"2/6"_s}, "1", u"звук.wav", u"рис.bmp");
        // The second question exists in the model but is still blank; what was typed for it is
        // only in the boxes passed to the capture. The state has to carry both, and also a # that
        // was typed as plain text.
        typing.Questions.emplace_back();
        typing.QuestionCount = 2;
        typing.CurrentQuestion = 2;
        QTest::newRow("mid-question: box text not stored yet") << Workflow::captureRecoveryState(
            typing, boxes(u"Вторая строка\r\nи третья"_s, {u"а"_s, {}, u"в #"_s}, {1, 3}), {});

        TestModel viewing = testOf(u"Опыт"_s, {question(u"Сколько?"_s, {u"1"_s, u"2"_s}, "01")});
        // Questions now has three elements for one question: the spare at 0, the question and one
        // more. The restored model must get the same length, so the state records it apart from
        // the questions.
        viewing.Questions.emplace_back();
        viewing.TestDir = dir;
        viewing.TestFile = dir + u"/Опыт.kvz"_s;
        viewing.LoadedCount = 1;
        viewing.CurrentQuestion = 1;
        viewing.ViewMode = ViewModes::Viewing;
        QTest::newRow("view mode of an opened test, with its spare element")
            << Workflow::captureRecoveryState(viewing, boxes(u"Сколько?"_s, {u"1"_s, u"2"_s}, {2}),
                                              grading(u"1"_s, u"1"_s, u"0"_s));

        TestModel failedSave = typing;
        // The criteria in the model and those in the grading boxes are separate fields. The typed
        // ones must come back exactly, even with a leading space or with letters where a time
        // belongs.
        failedSave.criteria = grading(u"2"_s, u"1"_s, u"0"_s, u"1,5"_s);
        QTest::newRow("after a failed save: the grading taken and the grading typed since")
            << Workflow::captureRecoveryState(failedSave, {},
                                              grading(u"2"_s, u" 1"_s, u"0"_s, u"абв"_s));

        TestModel oddBytes = named(dir);
        // The explicit lengths matter: the question text below begins with a zero byte, and
        // without its length of 5 the string would end up empty.
        oddBytes.TestName = std::string("\x98\x01\"\\ \x7f", 6);
        oddBytes.Questions.at(1).QuestionText = std::string("\0\r\n\x1a\xff", 5);
        QTest::newRow("bytes of the code page that JSON escapes or has no letter for")
            << Workflow::captureRecoveryState(oddBytes, {}, {});

        QTest::newRow("a test of 65,535 questions")
            << Workflow::captureRecoveryState(largest(dir), {}, {});
    }

    void state_writtenAndReadBack_isEqual()
    {
        QFETCH(RecoveryState, state);
        const std::optional<RecoveryState> read =
            Workflow::recoveryStateFromJson(Workflow::recoveryStateToJson(state));
        QVERIFY(read);
        QVERIFY2(*read == state, qPrintable(firstDifference(*read, state)));

        // The second half sends the state through a model and captures it again, so a field that
        // the restore drops shows up as a difference.
        TestModel restored;
        Workflow::restoreRecoveryState(*read, restored);
        // A restored test exists only in its recovery copy, so it has to count as unsaved.
        QCOMPARE(restored.TestSaved, 0);
        QCOMPARE(restored.Questions.size(), state.arrayLength);
        QCOMPARE(restored.Questions.at(0), Vopros{});
        // The boxes and the typed grading aren't part of the model, so they are passed in from the
        // state; the time is copied below because a new capture has its own.
        RecoveryState again =
            Workflow::captureRecoveryState(restored, state.screen, state.shownCriteria);
        again.savedAt = state.savedAt;
        QVERIFY2(again == state, qPrintable(firstDifference(again, state)));
    }

    void fileThatIsNoCopy_doesNotRead_data()
    {
        QTest::addColumn<QByteArray>("json");
        RecoveryState state = Workflow::captureRecoveryState(named(u"/t/Дроби"_s), {}, {});
        const QByteArray good = Workflow::recoveryStateToJson(state);
        // The unaltered JSON must read, so that each altered row is refused for its own change.
        QVERIFY(Workflow::recoveryStateFromJson(good));
        // Swaps one piece of the good JSON. When the piece isn't found the result starts with
        // "missing ", which the test slot rejects; a renamed key therefore fails the row instead
        // of letting it pass for the wrong reason.
        const auto replaced = [&good](const char *from, const char *to) {
            QByteArray json = good;
            const qsizetype at = json.indexOf(from);
            return at < 0 ? QByteArray("missing ") + from : json.replace(at, qstrlen(from), to);
        };
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("cut short") << good.left(good.size() / 2);
        QTest::newRow("a JSON array") << QByteArray("[1,2]");
        QTest::newRow("a later version") << replaced("\"version\":1", "\"version\":2");
        QTest::newRow("no version") << replaced("\"version\":1", "\"versio\":1");
        QTest::newRow("current question past the last")
            << replaced("\"currentQuestion\":1", "\"currentQuestion\":2");
        QTest::newRow("current question 0 of a named test")
            << replaced("\"currentQuestion\":1", "\"currentQuestion\":0");
        // Restoring makes Questions as long as this number says, so a length that the stored
        // questions don't bear out has to be refused while reading.
        QTest::newRow("an array far longer than its questions")
            << replaced("\"arrayLength\":2", "\"arrayLength\":4000000000");
        QTest::newRow("view mode 2") << replaced("\"viewMode\":0", "\"viewMode\":2");
        // The three bytes are one proper UTF-8 letter, so the JSON still parses and it is the
        // conversion to the code page that has no place for it.
        QTest::newRow("a letter the code page lacks")
            << replaced("\"title\":\"", "\"title\":\"\xe4\xb8\xad");
        // Taking out the first empty string leaves four of the five answers.
        QTest::newRow("four options") << replaced("\"answers\":[\"\",", "\"answers\":[");
        QTest::newRow("a mark that is no tick") << replaced("\"marks\":[false", "\"marks\":[0");
        // The rest of the path becomes the value of an extra key "x", which keeps the JSON well
        // formed; the number in place of the folder is the one thing wrong.
        QTest::newRow("no test folder") << replaced("\"testDir\":\"/t/", "\"testDir\":0,\"x\":\"");
        QTest::newRow("no time") << replaced("\"savedAt\":\"", "\"savedAt\":\"x");
    }

    void fileThatIsNoCopy_doesNotRead()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!json.startsWith("missing "));
        QVERIFY(!Workflow::recoveryStateFromJson(json));
    }

    // The writer keeps its own copy of the test; whatever a run of commands sends it, the file
    // must hold the test as the model has it.
    void commandsRecordedOneByOne_fileHoldsTheModel()
    {
        QTemporaryDir state;
        PosixFileWriting files;
        // Declared after the folder and the file object, so it is destroyed before them and the
        // writer never outlives what it uses.
        Workflow::RecoveryCopy copy(Workflow::RecoveryFolder(state.path()), files);
        TestModel model = named(u"/t/Дроби"_s);
        const auto stored = [&](const QString &text) {
            // Taken before the move, which changes CurrentQuestion. On the last question the move
            // also adds a blank one, so both numbers are recorded: the first call hands over 1 and
            // 2.
            const std::uint16_t left = model.CurrentQuestion;
            Workflow::StoreQuestion(boxes(text, {u"да"_s, u"нет"_s}, {1}), model);
            QVERIFY(Workflow::goToNextQuestion(model).moved);
            copy.record(model, {}, {}, {left, model.CurrentQuestion});
        };
        stored(u"первый"_s);
        stored(u"второй"_s);
        stored(u"третий"_s);
        Workflow::goToPreviousQuestion(model);
        // Only the boxes and the grading changed, so the list of questions is empty.
        copy.record(model, boxes(u"набираю"_s, {}), grading(u"3"_s, {}, {}), {});
        Workflow::StoreQuestion(boxes(u"третий, исправлен"_s, {u"да"_s, u"нет"_s}, {2}), model);
        copy.record(model, {}, {}, {model.CurrentQuestion});
        model.Questions.at(1).PictureFile = "рис.bmp";
        copy.record(model, {}, {}, {1});
        // The questions after the removed one move down by one number, so single numbers no longer
        // describe the change and the whole test is recorded.
        Workflow::removeQuestion(model, 2);
        copy.recordAll(model, {}, {});
        Workflow::StoreQuestion(boxes(u"после удаления"_s, {u"а"_s, u"б"_s}, {1}), model);
        copy.record(model, boxes(u"на экране"_s, {}), {}, {model.CurrentQuestion});
        copy.waitUntilWritten();

        const QStringList copies = copy.folder().copies();
        QCOMPARE(copies.size(), 1);
        // The file name depends on the test folder alone, so all these records went into one copy.
        QCOMPARE(copies.first(), copy.folder().copyPath(u"/t/Дроби"_s));
        const QString difference = copyDifference(copies.first(), model, boxes(u"на экране"_s, {}));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Commands that arrive while a write is under way are merged into the next one, whichever
    // way they follow each other.
    void commandsArrivingDuringAWrite_nextWriteHoldsTheModel_data()
    {
        QTest::addColumn<QString>("commands");
        QTest::addColumn<bool>("copyLeft");
        // w: the whole test; 1, 2, 3: that question stored; +: a question appended; -: the
        // second question removed; r: the copy removed.
        QTest::newRow("questions after questions") << u"12+3"_s << true;
        QTest::newRow("questions after the whole test") << u"w1+3"_s << true;
        QTest::newRow("the whole test after questions") << u"12-w"_s << true;
        // The write held at the gate still finishes once it is let go; the removal that comes
        // after it has to take that file away.
        QTest::newRow("removed: nothing written") << u"12r"_s << false;
        QTest::newRow("removed, then written whole again") << u"1rw2"_s << true;
    }

    void commandsArrivingDuringAWrite_nextWriteHoldsTheModel()
    {
        QFETCH(QString, commands);
        QFETCH(bool, copyLeft);
        QTemporaryDir state;
        GatedFileWriting files;
        Workflow::RecoveryCopy copy(Workflow::RecoveryFolder(state.path()), files);
        TestModel model = named(u"/t/Дроби"_s);
        model.Questions.resize(4);
        model.QuestionCount = 3;
        // This first record occupies the writer, which stops at the gate; the commands in the loop
        // then pile up behind it.
        copy.recordAll(model, {}, {});
        // Numbers the texts so that each edit differs, and a lost or outdated one shows in the
        // file.
        int edits = 0;
        for (const QChar command : commands) {
            const QString text = u"правка %1"_s.arg(++edits);
            if (command == u'w') {
                model.Questions.at(1).Answer1 = toCp1251(text);
                copy.recordAll(model, {}, {});
            } else if (command == u'+') {
                model.Questions.emplace_back();
                ++model.QuestionCount;
                copy.record(model, {}, {}, {model.QuestionCount});
            } else if (command == u'-') {
                Workflow::removeQuestion(model, 2);
                copy.recordAll(model, {}, {});
            } else if (command == u'r') {
                copy.remove();
            } else {
                const std::uint16_t number = std::uint16_t(command.digitValue());
                model.Questions.at(number).QuestionText = toCp1251(text);
                copy.record(model, boxes(text, {}), {}, {number});
            }
        }
        // Opened only after the last command, so none of them can be written by itself in between.
        files.open();
        copy.waitUntilWritten();
        const QString path = copy.folder().copyPath(u"/t/Дроби"_s);
        QCOMPARE(QFile::exists(path), copyLeft);
        if (!copyLeft)
            return;
        // Commands differ in the boxes they pass, so the screen is left out of this comparison.
        const QString difference = copyDifference(path, model, std::nullopt);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Each row breaks just one condition and keeps the others as they are for a test that does get
    // a copy. Current question 0 means the naming box is still up.
    void savedViewedOrUnnamedTest_writesNoCopy_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("viewMode");
        QTest::addColumn<int>("currentQuestion");
        QTest::newRow("saved") << 1 << int(ViewModes::Editing) << 1;
        QTest::newRow("viewed") << 0 << int(ViewModes::Viewing) << 1;
        QTest::newRow("naming box, after the new-test command")
            << 0 << int(ViewModes::Editing) << 0;
    }

    void savedViewedOrUnnamedTest_writesNoCopy()
    {
        QFETCH(int, saved);
        QFETCH(int, viewMode);
        QFETCH(int, currentQuestion);
        QTemporaryDir state;
        PosixFileWriting files;
        Workflow::RecoveryCopy copy(Workflow::RecoveryFolder(state.path()), files);
        TestModel model = named(u"/t/Дроби"_s);
        model.TestSaved = std::uint8_t(saved);
        model.ViewMode = std::uint8_t(viewMode);
        model.CurrentQuestion = std::uint16_t(currentQuestion);
        copy.recordAll(model, {}, {});
        copy.waitUntilWritten();
        QCOMPARE(copy.folder().copies(), QStringList());
    }

    void removedCopy_isGoneAndTheNextRecordWritesItWhole()
    {
        QTemporaryDir state;
        PosixFileWriting files;
        Workflow::RecoveryCopy copy(Workflow::RecoveryFolder(state.path()), files);
        TestModel model = named(u"/t/Дроби"_s);
        copy.recordAll(model, {}, {});
        copy.remove();
        copy.waitUntilWritten();
        QCOMPARE(copy.folder().copies(), QStringList());

        model.Questions.at(1) = question(u"новый"_s, {u"а"_s, u"б"_s}, "1");
        // The list names no question although question 1 has changed. After a removal there is no
        // file to build on, so the record must take the whole test from the model.
        copy.record(model, {}, {}, {});
        copy.waitUntilWritten();
        QCOMPARE(readBack(copy.folder().copyPath(u"/t/Дроби"_s)).questions,
                 std::vector<Vopros>{model.Questions.at(1)});
    }

    void temporariesOfAKilledWrite_goWhenTheCopyIsTakenUp()
    {
        QTemporaryDir state;
        PosixFileWriting files;
        const Workflow::RecoveryFolder folder(state.path());
        const QString path = folder.copyPath(u"/t/Дроби"_s);
        // Temporaries carry the name of the copy with ".~" and six characters after it, which is
        // how they are matched to it.
        const QStringList left{path + u".~ab12cd"_s, path + u".~zz99yy"_s};
        for (int i = 0; i < left.size(); ++i) {
            QFile file(left.at(i));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{");
            // The bytes must reach the file before its time is set; written later, at closing,
            // they would make it new again.
            file.flush();
            // The first was left long ago; the second may be a write under way.
            if (i == 0)
                file.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                 QFileDevice::FileModificationTime);
        }
        Workflow::RecoveryCopy copy(folder, files);
        copy.recordAll(named(u"/t/Дроби"_s), {}, {});
        copy.waitUntilWritten();
        // Age decides: ten minutes is old enough to remove, while a file made just now is left
        // alone.
        QVERIFY(!QFile::exists(left.at(0)));
        QVERIFY(QFile::exists(left.at(1)));
        QVERIFY(QFile::exists(path));
    }

    void copyLockedByAnotherEditor_isNeitherWrittenNorOffered()
    {
        QTemporaryDir state;
        PosixFileWriting files;
        const Workflow::RecoveryFolder folder(state.path());
        const QString path = folder.copyPath(u"/t/Дроби"_s);
        // Held until the end of the slot. A second lock fails even within one process, so this one
        // can play the part of another editor.
        const std::unique_ptr<QLockFile> other = Workflow::lockRecoveryCopy(path);
        QVERIFY(other);
        QVERIFY(!Workflow::lockRecoveryCopy(path));

        Workflow::RecoveryCopy copy(folder, files);
        copy.recordAll(named(u"/t/Дроби"_s), {}, {});
        copy.waitUntilWritten();
        QVERIFY(!copy.holdsLock());
        QVERIFY(!QFile::exists(path));
    }

    void failedWrite_keepsTheCopyBeforeIt()
    {
        QTemporaryDir state;
        PosixFileWriting realFiles;
        FaultyFileWriting fullDisk(FaultyFileWriting::Step::Write, ENOSPC);
        TestModel model = named(u"/t/Дроби"_s);
        const QString path = Workflow::RecoveryFolder(state.path()).copyPath(model.TestDir);
        {
            // There is no waitUntilWritten here: the destructor at the end of the block finishes
            // the write, so the file can be read right after it.
            Workflow::RecoveryCopy copy(Workflow::RecoveryFolder(state.path()), realFiles);
            copy.recordAll(model, {}, {});
        }
        const QByteArray before = fileBytes(path);
        // Without this check a missing file before and after would compare as equal.
        QVERIFY(!before.isEmpty());
        {
            Workflow::RecoveryCopy copy(Workflow::RecoveryFolder(state.path()), fullDisk);
            model.Questions.at(1).QuestionText = "не записан";
            copy.recordAll(model, {}, {});
        }
        QCOMPARE(fileBytes(path), before);
        // The failed write must also take its temporary away, leaving the copy as the only file
        // listed.
        QCOMPARE(QDir(state.path()).entryList(QDir::Files),
                 QStringList{QFileInfo(path).fileName()});
    }

    // A command after a failed write hands over only the question it changed; the copy it writes
    // must still hold every other one.
    void writeAfterAFailedOne_holdsTheWholeTest()
    {
        QTemporaryDir state;
        FillingDisk disk;
        Workflow::RecoveryCopy copy(Workflow::RecoveryFolder(state.path()), disk);
        TestModel model = named(u"/t/Дроби"_s);
        model.Questions.resize(4);
        for (std::size_t i = 1; i < model.Questions.size(); ++i)
            model.Questions[i] = question(u"Вопрос %1"_s.arg(i), {u"да"_s, u"нет#"_s}, "01");
        model.QuestionCount = 3;
        model.CurrentQuestion = 3;
        copy.recordAll(model, {}, {});
        copy.waitUntilWritten();
        QVERIFY(copy.folder().copies().isEmpty());

        // Freed only after the wait above, so the first write has certainly met the full disk.
        disk.full = false;
        model.Questions.at(1).QuestionText = "исправлен, когда место нашлось";
        copy.record(model, {}, {}, {1});
        copy.waitUntilWritten();

        const QString difference =
            copyDifference(copy.folder().copyPath(model.TestDir), model, Workflow::QuestionForm{});
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void copiesAtStartUp_offeredOrSetAside_data()
    {
        // Empty content makes the slot write a good copy of its own. The %1 and %2 in the messages
        // are filled in there too, since the temporary paths are known only at run time.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("message");
        QTest::newRow("readable, its folder there: offered")
            << QByteArray() << true << true
            << u"Найден несохраненный тест «Дроби» (1 вопросов), сохраненный 05.03.2026 "
               u"14:07.\rВосстановить его?"_s;
        QTest::newRow("readable, its folder gone: set aside")
            << QByteArray() << false << false
            << u"Папка несохраненного теста «Дроби» не найдена:\r%1\rКопия теста лежит в "
               u"файле:\r%2"_s;
        // An unreadable copy can't tell which folder its test was in, so this message has a place
        // only for the file.
        QTest::newRow("unreadable: set aside")
            << QByteArray("{\"version\":1") << true << false
            << u"Копию несохраненного теста не удалось прочитать. Она лежит в файле:\r%1"_s;
    }

    void copiesAtStartUp_offeredOrSetAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, folderExists);
        QFETCH(bool, offered);
        QFETCH(QString, message);
        QTemporaryDir state;
        QTemporaryDir tests;
        const QString testDir = tests.filePath(u"Дроби"_s);
        if (folderExists)
            QVERIFY(QDir().mkdir(testDir));
        RecoveryState saved = Workflow::captureRecoveryState(named(testDir), {}, {});
        // A fixed time gives a fixed message: 5 March 2026, 14:07:31 appears as "05.03.2026
        // 14:07", without the seconds.
        saved.savedAt = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 31));
        const Workflow::RecoveryFolder folder(state.path());
        const QString copy = folder.copyPath(testDir);
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.isEmpty() ? Workflow::recoveryStateToJson(saved) : content);
        file.close();

        const Workflow::RecoveryFinding found =
            Workflow::inspectRecoveryCopy(folder, QtFileServices(), copy);
        QCOMPARE(found.state.has_value(), offered);
        // An offered copy stays where it is, while one that isn't offered is moved to set-aside.
        QCOMPARE(QFile::exists(copy), offered);
        const QStringList aside = QDir(state.filePath(u"set-aside"_s)).entryList(QDir::Files);
        QCOMPARE(aside.size(), offered ? 0 : 1);
        if (!offered) {
            const QString asidePath = state.filePath(u"set-aside/"_s + aside.first());
            message = content.isEmpty() ? message.arg(testDir, asidePath) : message.arg(asidePath);
            // The move must not change a byte, because this file is all that is left of the
            // unsaved work.
            QCOMPARE(fileBytes(asidePath),
                     content.isEmpty() ? Workflow::recoveryStateToJson(saved) : content);
            // The subfolder isn't searched, so a copy set aside once doesn't come up again at the
            // next start.
            QCOMPARE(folder.copies(), QStringList());
        }
        QCOMPARE(found.message, message);
    }

    void severalCopies_newestFirst()
    {
        QTemporaryDir state;
        const Workflow::RecoveryFolder folder(state.path());
        const QStringList names{u"/t/старый"_s, u"/t/новый"_s, u"/t/средний"_s};
        // Ages in the order of the names above: 30, 1 and 10 minutes. The expected order 1, 10, 30
        // matches neither the order of creation nor its reverse.
        const QList<int> ageInMinutes{30, 1, 10};
        for (int i = 0; i < names.size(); ++i) {
            QFile file(folder.copyPath(names.at(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // This is no readable copy, so the order can come only from the time of the file and
            // not from a savedAt inside it.
            file.write("{}");
            file.flush();
            file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * ageInMinutes.at(i)),
                             QFileDevice::FileModificationTime);
        }
        // The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(folder.copies(),
                 (QStringList{folder.copyPath(u"/t/новый"_s), folder.copyPath(u"/t/средний"_s),
                              folder.copyPath(u"/t/старый"_s)}));
    }
};

QTEST_GUILESS_MAIN(TestRecoveryCopy)
#include "tst_recoverycopy.moc"
