/*
 * Checks what saving puts on disk and what it leaves there when it fails. Models are written with
 * WriteTestFile and compared with lines spelled out here, with the bytes of composeTestFile() or
 * with what ReadTestFile gives back. The rules checked this way are the layout, the marks of
 * options, the blanks for control characters and the refusal of values that equal a key. The rest
 * saves over old files, links, pipes and devices, or with a step that fails, and then looks at the
 * folder: a failed save must leave the old file as it was and no new entry.
 */
#include "storage/testfile.h"

#include "faultyfilewriting.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "storage/keyvalue.h"
#include "testbuilders.h"
#include "testfilebytes.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <tuple>
#include <unistd.h>
#include <utility>

using namespace TestFileBytes;

namespace {

// The time is empty, so neither the time key nor a value for it stands in the expected lines
// unless a row sets one.
const Criteria someCriteria{"1", "0", "-1", {}};

// Element 0 is never written; it holds something so that a writer that uses it shows.
TestModel test(std::string title, const std::vector<Vopros> &questions,
               Criteria criteria = someCriteria)
{
    TestModel model = testOf(std::move(title), questions, std::move(criteria));
    model.Questions.front() = question("element 0", {"never written"}, "10000");
    return model;
}

QString systemReason(int error)
{
    // strerror() gives its text in the local encoding and the language of the process, so the
    // expected reason is built the same way instead of being spelled out.
    return QString::fromLocal8Bit(std::strerror(error));
}

// Hidden lists names with a leading dot, which a temporary file may have. System lists pipes,
// devices and links without a target, which QDir leaves out otherwise.
QStringList entriesOf(const QTemporaryDir &dir)
{
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Every entry of the folder with its kind and permissions as lstat gives them: what a refused
// save must leave exactly as it was.
std::map<QString, mode_t> kindsOf(const QTemporaryDir &dir)
{
    std::map<QString, mode_t> kinds;
    for (const QString &name : entriesOf(dir)) {
        struct stat info;
        // lstat looks at a link itself and not at its target, so a link that a save replaced by a
        // regular file shows as a changed kind. A name that cannot be examined is left out of the
        // map.
        if (::lstat(QFile::encodeName(dir.filePath(name)).constData(), &info) == 0)
            kinds[name] = info.st_mode;
    }
    return kinds;
}

// The target is stored as given. A relative one such as "pipe" is therefore looked up from the
// folder of the link, not from the current folder.
bool makeSymbolicLink(const QString &target, const QString &link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) ==
           0;
}

using Field = KeyValue::Field;

// The eight keys, spelt out here rather than taken from the format.
const QList<QByteArray> eightKeys = {
    cp1251(u"Имя_Теста:"), cp1251(u"Кол_Вопросов:"), cp1251(u"Вопрос:"),   cp1251(u"Ответы:"),
    cp1251(u"Звук:"),      cp1251(u"Картинка:"),     cp1251(u"Критерии:"), cp1251(u"Время:"),
};

// A two-question test with value put into one field: of question 2 for the question's fields.
TestModel withValue(Field field, int place, const std::string &value)
{
    // The marks 01 make option 2 of question 2 the marked one, so it is the one saved with a "#".
    // Its places 4 and 5 are empty until a row fills them.
    TestModel model =
        testOf("T", {question("Q1", {"a", "b"}, "10"), question("Q2", {"c", "d", "e"}, "01")},
               {"2", "1", "0", "1"});
    Vopros &second = model.Questions[2];
    switch (field) {
    case Field::Title:
        model.TestName = value;
        break;
    case Field::QuestionText:
        second.QuestionText = value;
        break;
    case Field::Answer:
        second.answer(place) = value;
        break;
    case Field::SoundFile:
        second.SoundFile = value;
        break;
    case Field::PictureFile:
        second.PictureFile = value;
        break;
    case Field::Criterion: {
        // Listed in the order of places 1 to 3, so place 1 is the threshold for 5 and place 3 the
        // one for 3. A row for this field must keep to that range, as the index is place - 1.
        std::string *const thresholds[] = {&model.criteria.Five, &model.criteria.Four,
                                           &model.criteria.Three};
        *thresholds[place - 1] = value;
        break;
    }
    case Field::Time:
        model.criteria.Time = value;
        break;
    }
    return model;
}

} // namespace

// Lets QTest keep a Field in a data column. The macro has to stand outside the unnamed namespace
// above.
Q_DECLARE_METATYPE(KeyValue::Field)

class TestTestFileWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void workedExample_writesTheseBytesExactly()
    {
        TestModel example = fractionsExample();
        example.Questions.front() = question("element 0", {"never written"}, "10000");
        const QList<QByteArray> expectedLines = fractionsExampleLines();
        // The tally is 4 lines for title and count, 8 for question 1, 12 for question 2 with sound
        // and picture, 4 for the criteria, 2 for the time and the blank last line: 31. The
        // two-line question text counts as one line, since its CR LF is masked.
        QCOMPARE(expectedLines.size(), 31);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Fractions.kvz"));
        const FileResult result = WriteTestFile(path, example);
        QVERIFY2(result.ok, qPrintable(result.error));

        const QByteArray onDisk = readFile(path);
        // The unmasked lines come first because a difference in them can be read. The raw bytes
        // then also fix the mask and the line ends.
        QCOMPARE(plainLinesOf(onDisk), expectedLines);
        QCOMPARE(onDisk, fileOf(expectedLines));
        // composeTestFile() must give the same bytes without a disk; other checks here rely on it
        // for their expectations.
        QCOMPARE(composeTestFile(example), onDisk);
    }

    void layout_writesOptionalLinesOnlyWhenFilled_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QByteArray>("sound");
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QByteArray>("time");
        QTest::addColumn<QList<QByteArray>>("expectedLines");

        const QByteArray name = cp1251(u"Имя_Теста:");
        const QByteArray count = cp1251(u"Кол_Вопросов:");
        const QByteArray block = cp1251(u"Вопрос:");
        const QByteArray answers = cp1251(u"Ответы:");
        const QByteArray criteria = cp1251(u"Критерии:");
        // All five option lines are expected although two options are filled: b is followed by
        // three empty lines. The model holds "a" with its mark, which makes the line a#.
        const QList<QByteArray> head = {name,    "T",  count, "1", block, "Q",
                                        answers, "a#", "b",   "",  "",    ""};
        const QList<QByteArray> tail = {criteria, "1", "0", "-1"};

        // An empty sound, picture or time leaves out its key as well as its value. The empty
        // string at the end is the blank line that closes a file.
        QTest::newRow("no sound, no picture, no time")
            << QByteArray("T") << QByteArray() << QByteArray() << QByteArray()
            << head + tail + QList<QByteArray>{""};
        QTest::newRow("only a picture: right after the options")
            << QByteArray("T") << QByteArray() << QByteArray("p.bmp") << QByteArray()
            << head + QList<QByteArray>{cp1251(u"Картинка:"), "p.bmp"} + tail +
                   QList<QByteArray>{""};
        QTest::newRow("only a sound")
            << QByteArray("T") << QByteArray("s.wav") << QByteArray() << QByteArray()
            << head + QList<QByteArray>{cp1251(u"Звук:"), "s.wav"} + tail + QList<QByteArray>{""};
        // The time is plain text to the writer: the leading blank, the plus and the exponent go
        // out as they are, with no conversion to a number.
        QTest::newRow("time typed as is")
            << QByteArray("T") << QByteArray() << QByteArray() << QByteArray(" +1e1")
            << head + tail + QList<QByteArray>{cp1251(u"Время:"), " +1e1", ""};
        // The title is not optional in this sense. Its key stays, with an empty line under it.
        QList<QByteArray> untitled = head;
        untitled[1] = "";
        QTest::newRow("empty title: an empty line")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray()
            << untitled + tail + QList<QByteArray>{""};
    }

    void layout_writesOptionalLinesOnlyWhenFilled()
    {
        QFETCH(QByteArray, title);
        QFETCH(QByteArray, sound);
        QFETCH(QByteArray, picture);
        QFETCH(QByteArray, time);
        QFETCH(QList<QByteArray>, expectedLines);

        TestModel model = test(title.toStdString(), {question("Q", {"a", "b"}, "10000")});
        model.Questions[1].SoundFile = sound.toStdString();
        model.Questions[1].PictureFile = picture.toStdString();
        model.criteria.Time = time.toStdString();

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));
        QVERIFY(WriteTestFile(path, model).ok);
        QCOMPARE(plainLinesOf(readFile(path)), expectedLines);
    }

    void questionCount_decidesTheBlocks_data()
    {
        // The size includes element 0: size 3 holds questions 1 and 2, size 2 holds question 1
        // alone.
        QTest::addColumn<int>("modelSize");
        QTest::addColumn<int>("questionCount");
        QTest::addColumn<QList<QByteArray>>("expectedLines");

        const QByteArray name = cp1251(u"Имя_Теста:");
        const QByteArray count = cp1251(u"Кол_Вопросов:");
        const QByteArray block = cp1251(u"Вопрос:");
        const QByteArray answers = cp1251(u"Ответы:");
        const QList<QByteArray> tail = {cp1251(u"Критерии:"), "1", "0", "-1", ""};
        const QList<QByteArray> first = {block, "Q1", answers, "a#", "", "", "", ""};
        const QList<QByteArray> blank = {block, "", answers, "", "", "", "", ""};

        QTest::newRow("count 0: no block at all")
            << 3 << 0 << QList<QByteArray>{name, "T", count, "0"} + tail;
        QTest::newRow("count below the model: spare elements not written")
            << 3 << 1 << QList<QByteArray>{name, "T", count, "1"} + first + tail;
        // There is no element 2, so a block with an empty text and five empty options stands in
        // for it. The count line says 2, and two question keys follow it.
        QTest::newRow("count past the model: blank blocks keep the count true")
            << 2 << 2 << QList<QByteArray>{name, "T", count, "2"} + first + blank + tail;
    }

    void questionCount_decidesTheBlocks()
    {
        QFETCH(int, modelSize);
        QFETCH(int, questionCount);
        QFETCH(QList<QByteArray>, expectedLines);

        TestModel model =
            test("T", {question("Q1", {"a"}, "10000"), question("Q2", {"b"}, "10000")});
        // test() builds both questions first; the size and the count of the row are then set one
        // after the other, so that they can disagree.
        model.Questions.resize(static_cast<std::size_t>(modelSize));
        model.QuestionCount = static_cast<std::uint16_t>(questionCount);
        QCOMPARE(plainLinesOf(composeTestFile(model)), expectedLines);
    }

    // The model keeps text and flag apart, but the file has just the option line, where a "#" at
    // the very end is the mark. The rows follow an option into its line and back.
    void markRule_optionLineAndReadBack_data()
    {
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("readOption");
        QTest::addColumn<bool>("readMarked");

        // Reading does not take the "#" off, so the model read holds 3/4# where the saved one had
        // 3/4.
        QTest::newRow("marked without #: one # added")
            << QByteArray("3/4") << true << QByteArray("3/4#") << QByteArray("3/4#") << true;
        QTest::newRow("marked with # already: still one #")
            << QByteArray("3/4#") << true << QByteArray("3/4#") << QByteArray("3/4#") << true;
        // Without the blank the line C# would come back as a marked option. With it the "#" is no
        // longer the last character, and the blank stays in the option that is read.
        QTest::newRow("unmarked C#: a blank after it, read back unmarked")
            << QByteArray("C#") << false << QByteArray("C# ") << QByteArray("C# ") << false;
        QTest::newRow("unmarked C##: a blank after it, read back unmarked")
            << QByteArray("C##") << false << QByteArray("C## ") << QByteArray("C## ") << false;
        // The last character is a blank already, so none is added and saving again and again does
        // not lengthen the option.
        QTest::newRow("unmarked C# with a blank of its own: unchanged")
            << QByteArray("C# ") << false << QByteArray("C# ") << QByteArray("C# ") << false;
        QTest::newRow("marked C# stored with its second #")
            << QByteArray("C##") << true << QByteArray("C##") << QByteArray("C##") << true;
        QTest::newRow("unmarked plain option")
            << QByteArray("2/6") << false << QByteArray("2/6") << QByteArray("2/6") << false;
        // A "#" added here would turn an empty place into an option. The line stays empty instead,
        // the reader skips it, and the flag is lost on the way.
        QTest::newRow("empty marked option: empty line, no option read")
            << QByteArray() << true << QByteArray() << QByteArray() << false;
        QTest::newRow("lone # unmarked: a blank after it, read back unmarked")
            << QByteArray("#") << false << QByteArray("# ") << QByteArray("# ") << false;
        QTest::newRow("lone # marked: unchanged")
            << QByteArray("#") << true << QByteArray("#") << QByteArray("#") << true;
        QTest::newRow("# inside the text is no mark")
            << QByteArray("a#b") << false << QByteArray("a#b") << QByteArray("a#b") << false;
    }

    void markRule_optionLineAndReadBack()
    {
        QFETCH(QByteArray, option);
        QFETCH(bool, marked);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, readOption);
        QFETCH(bool, readMarked);

        const TestModel written =
            test("T", {question("Q", {option.toStdString()}, marked ? "1" : "0")});
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));
        QVERIFY(WriteTestFile(path, written).ok);

        const QList<QByteArray> lines = plainLinesOf(readFile(path));
        QCOMPARE(lines.value(7), line);

        TestModel model;
        QCOMPARE(ReadTestFile(path, model).outcome, ReadOutcome::Read);
        QCOMPARE(QByteArray::fromStdString(model.Questions.at(1).Answer1), readOption);
        QCOMPARE(model.Questions.at(1).Correct1, readMarked ? 1 : 0);
    }

    // Words of eight bytes are written at once, and a word with a control character in it byte by
    // byte: one control character at every place of a text, among letters of every kind.
    void controlCharacterAmongLetters_blankedWhereverItStands_data()
    {
        QTest::addColumn<char>("letter");
        QTest::addColumn<char>("control");
        QTest::addColumn<char>("written");
        // Bytes from 0x80 up are negative where char is signed, so comparing them with 32 as
        // signed values would blank Cyrillic letters. Delete, 0x7f, is not below 32 and must stay
        // as well.
        const std::pair<const char *, char> letters[] = {{"blank", ' '},
                                                         {"latin", 'A'},
                                                         {"lowest high byte", char(0x80)},
                                                         {"cyrillic", char(0xE0)},
                                                         {"highest byte", char(0xFF)},
                                                         {"delete", char(0x7F)}};
        // The second entry goes into the title and the third is what must come out. 31 and 32 lie
        // on the two sides of the border, and "!" is 33. Tab is below the border and is kept all
        // the same.
        const std::tuple<const char *, char, char> controls[] = {
            {"nul", char(0), ' '},
            {"end-of-file mark", char(26), ' '},
            {"unit separator", char(31), ' '},
            {"tab kept", '\t', '\t'},
            {"blank itself", ' ', ' '},
            {"exclamation", '!', '!'}};
        for (const auto &[letterName, letter] : letters) {
            for (const auto &[controlName, control, written] : controls)
                QTest::addRow("%s among %s", controlName, letterName)
                    << letter << control << written;
        }
    }

    void controlCharacterAmongLetters_blankedWhereverItStands()
    {
        QFETCH(char, letter);
        QFETCH(char, control);
        QFETCH(char, written);
        // 19 is two words of eight bytes and three bytes over, so the loop puts the character at
        // each place of a word and also into the rest that fills no word.
        constexpr int length = 19;
        for (int at = 0; at < length; ++at) {
            std::string title(length, letter);
            title[std::size_t(at)] = control;
            QByteArray expected(length, letter);
            expected[at] = written;
            const QByteArray file = composeTestFile(testOf(title, {question("q", {"a"}, "1")}));
            QCOMPARE(plainLinesOf(file).value(1), expected);
        }
    }

    void controlCharacters_writtenAsBlanks()
    {
        std::string controls;
        std::string blanked;
        for (int b = 0; b < 32; ++b) {
            controls.push_back(static_cast<char>(b));
            // Tab, LF and CR keep their value and the other 29 become blanks one for one, so the
            // length of a text does not change.
            blanked.push_back(b == 9 || b == 10 || b == 13 ? static_cast<char>(b) : ' ');
        }
        controls += "x";
        blanked += "x";

        Vopros q;
        q.QuestionText = controls;
        // Places count from 1, and PlaceCount is itself a place, so the loop includes it.
        for (int place = 1; place <= Vopros::PlaceCount; ++place)
            q.answer(place) = controls;
        q.SoundFile = controls;
        q.PictureFile = controls;
        const TestModel model = testOf(controls, {q}, {controls, controls, controls, controls});

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));
        QVERIFY(WriteTestFile(path, model).ok);

        const QByteArray onDisk = readFile(path);
        // An unmasked 26 in the file is the end of file for the reader, so none may come out of a
        // masked text.
        QVERIFY(!onDisk.contains(char(26)));
        // One CR and one LF for each of the 23 lines listed below. The texts hold a CR and an LF
        // of their own, but masked they are other bytes and add nothing to these counts.
        QCOMPARE(onDisk.count('\r'), 23);
        QCOMPARE(onDisk.count('\n'), 23);

        const QByteArray b = QByteArray::fromStdString(blanked);
        const QList<QByteArray> expectedLines = {
            cp1251(u"Имя_Теста:"),
            b,
            cp1251(u"Кол_Вопросов:"),
            "1",
            cp1251(u"Вопрос:"),
            b,
            cp1251(u"Ответы:"),
            b,
            b,
            b,
            b,
            b,
            cp1251(u"Звук:"),
            b,
            cp1251(u"Картинка:"),
            b,
            cp1251(u"Критерии:"),
            b,
            b,
            b,
            cp1251(u"Время:"),
            b,
            "",
        };
        QCOMPARE(plainLinesOf(onDisk), expectedLines);
    }

    void saveOverOldTest_replacesItWithoutLeftovers()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));
        // 100000 bytes are far more than the new test takes, so old content left behind its end
        // would show.
        QVERIFY(writeFile(path, QByteArray(100000, 'z')));

        const TestModel model = test("T", {question("Q", {"a"}, "1")});
        QVERIFY(WriteTestFile(path, model).ok);
        QCOMPARE(readFile(path), composeTestFile(model));
        // Hidden entries are listed too, so a temporary file whose name starts with a dot would be
        // seen.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("t.kvz")});
    }

    void saveWhereNoFileCanBe_failsWithReason_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder does not exist")
            << QStringLiteral("missing/t.kvz") << systemReason(ENOENT);
        QTest::newRow("plain file where the folder must be")
            << QStringLiteral("plain/t.kvz") << systemReason(ENOTDIR);
        QTest::newRow("folder where the file must be")
            << QStringLiteral("folder") << systemReason(EISDIR);
    }

    // The file and the folder are made for each row and must both come out as they went in: the
    // same content, an empty folder and nothing new beside them.
    void saveWhereNoFileCanBe_failsWithReason()
    {
        QFETCH(QString, relativePath);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeFile(dir.filePath(QStringLiteral("plain")), "old"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));

        const FileResult result =
            WriteTestFile(dir.filePath(relativePath), test("T", {question("Q", {"a"}, "1")}));
        QVERIFY(!result.ok);
        QCOMPARE(result.error, reason);
        QCOMPARE(readFile(dir.filePath(QStringLiteral("plain"))), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("folder"), QStringLiteral("plain")}));
        QVERIFY(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
    }

    void saveFailingAtAStep_keepsOldFileAndLeavesNoTemporary_data()
    {
        // Step and error go into the rows as int, so Step needs no metatype declaration; the check
        // turns the number back into a Step.
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("oldFileThere");
        using Step = FaultyFileWriting::Step;
        // The old file must survive a failure at each of these, the rename included. With two
        // errors and both states of the folder that makes 5 * 2 * 2 = 20 rows.
        const std::pair<const char *, Step> steps[] = {
            {"creating the new file", Step::CreateNew},   {"writing", Step::Write},
            {"flushing to disk", Step::SyncData},         {"closing", Step::Close},
            {"renaming over the old file", Step::Rename},
        };
        const std::pair<const char *, int> errors[] = {{"EIO", EIO}, {"ENOSPC", ENOSPC}};
        for (const auto &[stepName, step] : steps) {
            for (const auto &[errorName, error] : errors) {
                for (const bool oldFileThere : {true, false}) {
                    QTest::addRow("%s fails with %s, %s", stepName, errorName,
                                  oldFileThere ? "old test in place" : "no file before")
                        << int(step) << error << oldFileThere;
                }
            }
        }
    }

    void saveFailingAtAStep_keepsOldFileAndLeavesNoTemporary()
    {
        QFETCH(int, step);
        QFETCH(int, error);
        QFETCH(bool, oldFileThere);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));
        const QByteArray old = composeTestFile(test("Old", {question("Old", {"x"}, "1")}));
        if (oldFileThere)
            QVERIFY(writeFile(path, old));

        // Given to WriteTestFile as its third argument, it makes the step of this row fail with
        // error. The reason reported must be that error and not one from tidying up afterwards.
        FaultyFileWriting files(FaultyFileWriting::Step(step), error);
        const FileResult result =
            WriteTestFile(path, test("New", {question("New", {"a", "b"}, "01")}), files);
        QVERIFY(!result.ok);
        QCOMPARE(result.error, systemReason(error));
        // Without an old file the folder has to be empty again, so neither a temporary file nor a
        // half-written test may remain.
        QCOMPARE(entriesOf(dir),
                 oldFileThere ? QStringList{QStringLiteral("t.kvz")} : QStringList{});
        if (oldFileThere)
            QCOMPARE(readFile(path), old);
    }

    void save_keepsTheOldFilesPermissionsAndGivesANewOneTheUsual_data()
    {
        QTest::addColumn<int>("oldPermissions");
        QTest::addColumn<int>("expected");
        // umask() cannot be asked without being set, so it is set to 0 and the value it returns is
        // put back at once.
        const mode_t umaskNow = ::umask(0);
        ::umask(umaskNow);
        // With a umask of 022 the expected permissions are 0644. The -1 says that there is no old
        // file to take them from.
        QTest::newRow("new file: 0666 less the umask") << -1 << int(0666 & ~umaskNow);
        QTest::newRow("old file writable by all stays so") << 0666 << 0666;
        QTest::newRow("old file for its owner only stays so") << 0600 << 0600;
    }

    void save_keepsTheOldFilesPermissionsAndGivesANewOneTheUsual()
    {
        QFETCH(int, oldPermissions);
        QFETCH(int, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));
        const QByteArray native = QFile::encodeName(path);
        if (oldPermissions >= 0) {
            QVERIFY(writeFile(path, "old"));
            // chmod does not apply the umask, so the old file really has the permissions of the
            // row, 0666 included.
            QCOMPARE(::chmod(native.constData(), mode_t(oldPermissions)), 0);
        }
        QVERIFY(WriteTestFile(path, test("T", {question("Q", {"a"}, "1")})).ok);
        struct stat info;
        QCOMPARE(::stat(native.constData(), &info), 0);
        // 07777 takes off the bits for the kind of file and leaves the permissions.
        QCOMPARE(int(info.st_mode & 07777), expected);
    }

    void saveOverWhatIsNoRegularFile_refusedUntouched_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        const QString notRegular = QStringLiteral("not a regular file");
        QTest::newRow("named pipe") << QStringLiteral("pipe") << notRegular;
        QTest::newRow("device, a copy of /dev/null") << QStringLiteral("device") << notRegular;
        // A link is judged by where it leads: the one to a pipe gives the same words as the pipe
        // itself, the one to a folder the system's reason for a folder.
        QTest::newRow("link to a named pipe") << QStringLiteral("link to pipe") << notRegular;
        QTest::newRow("link to a folder")
            << QStringLiteral("link to folder") << systemReason(EISDIR);
        QTest::newRow("link loop") << QStringLiteral("link loop") << systemReason(ELOOP);
    }

    void saveOverWhatIsNoRegularFile_refusedUntouched()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));
        const QByteArray native = QFile::encodeName(path);
        if (kind == u"pipe") {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        } else if (kind == u"device") {
            // Making a device node takes rights that an ordinary user lacks. The row is skipped
            // then, since there would be nothing to save over.
            if (::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("no device node can be made here");
        } else if (kind == u"link to pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))), 0600), 0);
            QVERIFY(makeSymbolicLink(QStringLiteral("pipe"), path));
        } else if (kind == u"link to folder") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
            QVERIFY(makeSymbolicLink(QStringLiteral("folder"), path));
        } else {
            // t.kvz leads to loop and loop leads back to t.kvz, so following the path does not
            // arrive at any file.
            QVERIFY(makeSymbolicLink(QStringLiteral("loop"), path));
            QVERIFY(
                makeSymbolicLink(QStringLiteral("t.kvz"), dir.filePath(QStringLiteral("loop"))));
        }
        // Taken before the save, this shows a pipe, device or link that was replaced: a new file
        // renamed over it would appear as a regular file under the same name.
        const std::map<QString, mode_t> before = kindsOf(dir);

        const FileResult result = WriteTestFile(path, test("T", {question("Q", {"a"}, "1")}));
        QVERIFY(!result.ok);
        QCOMPARE(result.error, reason);
        QVERIFY(kindsOf(dir) == before);
    }

    void saveThroughSymbolicLink_replacesItsTargetAndKeepsTheLink_data()
    {
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<bool>("targetThere");
        // Each link points to the next name; the last name is the target.
        QTest::newRow("link to a test") << QStringList{QStringLiteral("t.kvz")} << true;
        // The link is there but leads to nothing yet. The save has to create the file at the far
        // end and not put it in place of the link.
        QTest::newRow("link to a test not yet written")
            << QStringList{QStringLiteral("t.kvz")} << false;
        QTest::newRow("link to a link to a test")
            << QStringList{QStringLiteral("t.kvz"), QStringLiteral("middle")} << true;
    }

    void saveThroughSymbolicLink_replacesItsTargetAndKeepsTheLink()
    {
        QFETCH(QStringList, links);
        QFETCH(bool, targetThere);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tests")));
        // The target lies in a folder of its own, so an entry left beside the links can be told
        // from one left beside the target.
        const QString target = dir.filePath(QStringLiteral("tests/real.kvz"));
        if (targetThere)
            QVERIFY(writeFile(target, "old"));
        QStringList names = links;
        names << QStringLiteral("tests/real.kvz");
        // With t.kvz and middle as links the names are t.kvz, middle and tests/real.kvz: t.kvz is
        // linked to middle and middle to the target. The paths are absolute, so it does not matter
        // in which folder a link lies.
        for (qsizetype i = 0; i + 1 < names.size(); ++i)
            QVERIFY(makeSymbolicLink(dir.filePath(names[i + 1]), dir.filePath(names[i])));
        const std::map<QString, mode_t> before = kindsOf(dir);

        const TestModel model = test("T", {question("Q", {"a"}, "1")});
        const FileResult result = WriteTestFile(dir.filePath(links.front()), model);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(readFile(target), composeTestFile(model));
        for (const QString &link : links)
            QVERIFY(QFileInfo(dir.filePath(link)).isSymLink());
        // The number of entries shows that nothing was added in the folder of the links; the next
        // check does the same for the folder of the target.
        QCOMPARE(kindsOf(dir).size(), before.size());
        QCOMPARE(QDir(dir.filePath(QStringLiteral("tests"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("real.kvz")});
    }

    void isKeyLine_onlyTheEightKeysExactly_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("isKey");
        // Three rows a key: the key itself, one byte longer and one byte shorter. The match has to
        // cover the whole line, so neither of the last two counts.
        for (const QByteArray &key : eightKeys) {
            const QString name = Cp1251::toUnicode(key.toStdString());
            QTest::addRow("%s", qPrintable(name)) << key << true;
            QTest::addRow("%s with a trailing blank", qPrintable(name)) << key + ' ' << false;
            QTest::addRow("%s without its colon", qPrintable(name)) << key.chopped(1) << false;
        }
        QTest::newRow("a key in small letters") << cp1251(u"вопрос:") << false;
        QTest::newRow("a key with a leading blank") << " " + cp1251(u"Вопрос:") << false;
        QTest::newRow("an empty line") << QByteArray() << false;
    }

    void isKeyLine_onlyTheEightKeysExactly()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, isKey);
        QCOMPARE(isKeyLine(line.toStdString()), isKey);
    }

    void valueEqualToKey_refusedNamingItAndNothingWritten_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<int>("place");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("question");
        // question is 0 for the fields that belong to the test as a whole, and place is 0 for
        // those that have no places. Option 1 is used because it is unmarked: a marked one is
        // written with a "#" and no longer equals the key.
        const struct
        {
            const char *name;
            Field field;
            int place;
            int question;
        } fields[] = {
            {"title", Field::Title, 0, 0},
            {"question text", Field::QuestionText, 0, 2},
            {"first option, unmarked", Field::Answer, 1, 2},
            {"fifth option", Field::Answer, 5, 2},
            {"sound", Field::SoundFile, 0, 2},
            {"picture", Field::PictureFile, 0, 2},
            {"threshold for 5", Field::Criterion, 1, 0},
            {"threshold for 3", Field::Criterion, 3, 0},
            {"time", Field::Time, 0, 0},
        };
        // Each of the eight keys is tried in each of the nine fields, which makes 72 rows. A key
        // is refused in a field it does not belong to as well.
        for (const QByteArray &key : eightKeys) {
            for (const auto &field : fields) {
                QTest::addRow("%s is %s", field.name,
                              qPrintable(Cp1251::toUnicode(key.toStdString())))
                    << field.field << field.place << key << field.question;
            }
        }
    }

    void valueEqualToKey_refusedNamingItAndNothingWritten()
    {
        QFETCH(Field, field);
        QFETCH(int, place);
        QFETCH(QByteArray, key);
        QFETCH(int, question);
        const TestModel model = withValue(field, place, key.toStdString());
        // The finding is checked by itself first. WriteTestFile must then refuse with the message
        // for that same finding, so that it names the right question and field.
        const std::optional<KeyValue> found = findKeyValue(model);
        QVERIFY(found);
        QCOMPARE(int(found->field), int(field));
        QCOMPARE(found->place, place);
        QCOMPARE(int(found->question), question);
        QCOMPARE(QByteArray(found->key.data(), qsizetype(found->key.size())), key);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));
        QVERIFY(writeFile(path, "old"));
        const FileResult result = WriteTestFile(path, model);
        QVERIFY(!result.ok);
        QCOMPARE(result.error, keyValueMessage(*found));
        // The old content and the single entry show that the refusal leaves the file untouched and
        // no temporary file behind.
        QCOMPARE(readFile(path), QByteArray("old"));
        QCOMPARE(entriesOf(dir), QStringList{QStringLiteral("t.kvz")});
    }

    void keyValueMessage_namesTheQuestionAndTheField_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("message");
        // The end shared by the messages. The CR between its two sentences is part of the text and
        // is compared as well.
        const QString tail = QStringLiteral(" файла теста.\rИзмените его.");
        // The columns run field, question, place here, while the table of key rows further up
        // gives the place before the question.
        QTest::newRow("option") << Field::Answer << 12 << 3
                                << QStringLiteral("Вопрос №12: вариант ответа 3 совпадает со "
                                                  "служебным словом \"Ответы:\"") +
                                       tail;
        QTest::newRow("question text") << Field::QuestionText << 1 << 0
                                       << QStringLiteral("Вопрос №1: текст вопроса совпадает со "
                                                         "служебным словом \"Ответы:\"") +
                                              tail;
        QTest::newRow("sound") << Field::SoundFile << 2 << 0
                               << QStringLiteral("Вопрос №2: имя звукового файла совпадает со "
                                                 "служебным словом \"Ответы:\"") +
                                      tail;
        // 65535 is the highest number that a question count of 16 bits can reach.
        QTest::newRow("picture") << Field::PictureFile << 65535 << 0
                                 << QStringLiteral("Вопрос №65535: имя файла картинки совпадает со "
                                                   "служебным словом \"Ответы:\"") +
                                        tail;
        QTest::newRow("title") << Field::Title << 0 << 0
                               << QStringLiteral("Название теста совпадает со служебным словом "
                                                 "\"Ответы:\"") +
                                      tail;
        // Place 2 of the criteria is the threshold for 4, as in withValue(), so the message has to
        // name the grade and not the place.
        QTest::newRow("threshold for 4") << Field::Criterion << 0 << 2
                                         << QStringLiteral("Критерий оценки \"4\" совпадает со "
                                                           "служебным словом \"Ответы:\"") +
                                                tail;
        QTest::newRow("time") << Field::Time << 0 << 0
                              << QStringLiteral("Время на один вопрос совпадает со служебным "
                                                "словом \"Ответы:\"") +
                                     tail;
    }

    void keyValueMessage_namesTheQuestionAndTheField()
    {
        QFETCH(Field, field);
        QFETCH(int, question);
        QFETCH(int, place);
        QFETCH(QString, message);
        const std::string key = Cp1251::fromUnicode(u"Ответы:");
        QCOMPARE(keyValueMessage({field, std::uint16_t(question), place, key}), message);
    }

    void valueLikeAKey_isWrittenAndReadsBack_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<int>("place");
        QTest::addColumn<QByteArray>("value");
        const QByteArray key = cp1251(u"Вопрос:");
        // The line becomes the key with a "#" behind it, which is no key any more, so the value
        // can be saved.
        QTest::newRow("marked option: written with its #") << Field::Answer << 2 << key;
        QTest::newRow("key with a trailing blank") << Field::Answer << 1 << key + ' ';
        QTest::newRow("key without its colon") << Field::SoundFile << 0 << key.chopped(1);
        QTest::newRow("key inside a longer title") << Field::Title << 0 << "1. " + key;
        // The whole text is one line of the file with its CR LF masked, so the key in its middle
        // does not stand on a line of its own.
        QTest::newRow("one line of a question text")
            << Field::QuestionText << 0 << "first\r\n" + key + "\r\nthird";
    }

    void valueLikeAKey_isWrittenAndReadsBack()
    {
        QFETCH(Field, field);
        QFETCH(int, place);
        QFETCH(QByteArray, value);
        // Place 2 of question 2 is marked, so the marked row gets its "#".
        const TestModel model = withValue(field, place, value.toStdString());
        // The search for keys must find nothing here, as a finding would make the save below fail.
        QVERIFY(!findKeyValue(model));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));
        QVERIFY(WriteTestFile(path, model).ok);
        TestModel read;
        QCOMPARE(ReadTestFile(path, read).outcome, ReadOutcome::Read);
        QCOMPARE(read.QuestionCount, 2);
        const Vopros &second = read.Questions[2];
        // Picks the field that the row has filled. The view points into read, which has to live
        // until the comparison below. The last branch takes an option, so a row for a picture, a
        // threshold or the time would need a branch of its own.
        const std::string_view readBack = field == Field::Title ? std::string_view(read.TestName)
                                          : field == Field::QuestionText
                                              ? second.QuestionText.view()
                                          : field == Field::SoundFile ? second.SoundFile.view()
                                                                      : second.answer(place).view();
        QCOMPARE(QByteArray(readBack.data(), qsizetype(readBack.size())),
                 field == Field::Answer && place == 2 ? value + '#' : value);
    }

    void saveFailingHalfWay_leavesOldFileAndNoTemporary_data()
    {
        QTest::addColumn<bool>("oldFileThere");
        QTest::newRow("old test in place") << true;
        QTest::newRow("no file before") << false;
    }

    void saveFailingHalfWay_leavesOldFileAndNoTemporary()
    {
        QFETCH(bool, oldFileThere);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));
        const QByteArray old = composeTestFile(test("Old", {question("Old", {"x"}, "1")}));
        if (oldFileThere)
            QVERIFY(writeFile(path, old));

        // 2000 question texts of 1000 bytes come to about 2 MB, far past the 64 KiB allowed below,
        // so the save runs into the limit while writing.
        const TestModel big = test(
            "Big",
            std::vector<Vopros>(2000, question(std::string(1000, 'q'), {"a", "b", "c"}, "10000")));

        // Declared outside the block so that it outlives the limit, which is gone before the
        // results are checked and files are read.
        FileResult result;
        {
            const FileSizeLimit limit(64 * 1024);
            QVERIFY(limit.isSet());
            result = WriteTestFile(path, big);
        }
        QVERIFY(!result.ok);
        // EFBIG is the system's error for a file that grows past the size allowed, so the reason
        // shows that the save failed at the limit and not earlier.
        QCOMPARE(result.error, systemReason(EFBIG));
        const QStringList expectedEntries =
            oldFileThere ? QStringList{QStringLiteral("t.kvz")} : QStringList{};
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 expectedEntries);
        if (oldFileThere)
            QCOMPARE(readFile(path), old);
    }
};

QTEST_GUILESS_MAIN(TestTestFileWrite)
#include "tst_testfilewrite.moc"
