#include "storage/testfile.h"

#include "filebytes.h"
#include "testbuilders.h"
#include "testfilebytes.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace TestFileBytes;

namespace {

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
    return QString::fromLocal8Bit(std::strerror(error));
}

// Sets a file-size limit for this process and lifts it again, with the signal that a write
// past it would raise ignored meanwhile.
class FileSizeLimit final
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

} // namespace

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
        QCOMPARE(expectedLines.size(), 31);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Fractions.kvz"));
        const FileResult result = WriteTestFile(path, example);
        QVERIFY2(result.ok, qPrintable(result.error));

        const QByteArray onDisk = readFile(path);
        QCOMPARE(plainLinesOf(onDisk), expectedLines);
        QCOMPARE(onDisk, fileOf(expectedLines));
        QCOMPARE(ComposeTestFile(example), onDisk);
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
        const QList<QByteArray> head = {name,    "T",  count, "1", block, "Q",
                                        answers, "a#", "b",   "",  "",    ""};
        const QList<QByteArray> tail = {criteria, "1", "0", "-1"};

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
        QTest::newRow("time typed as is")
            << QByteArray("T") << QByteArray() << QByteArray() << QByteArray(" +1e1")
            << head + tail + QList<QByteArray>{cp1251(u"Время:"), " +1e1", ""};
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
        model.Questions.resize(static_cast<std::size_t>(modelSize));
        model.QuestionCount = static_cast<std::uint16_t>(questionCount);
        QCOMPARE(plainLinesOf(ComposeTestFile(model)), expectedLines);
    }

    void markRule_optionLineAndReadBack_data()
    {
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("readOption");
        QTest::addColumn<bool>("readMarked");

        QTest::newRow("marked without #: one # added")
            << QByteArray("3/4") << true << QByteArray("3/4#") << QByteArray("3/4#") << true;
        QTest::newRow("marked with # already: still one #")
            << QByteArray("3/4#") << true << QByteArray("3/4#") << QByteArray("3/4#") << true;
        QTest::newRow("unmarked C#: written unchanged, read back marked")
            << QByteArray("C#") << false << QByteArray("C#") << QByteArray("C#") << true;
        QTest::newRow("marked C# stored with its second #")
            << QByteArray("C##") << true << QByteArray("C##") << QByteArray("C##") << true;
        QTest::newRow("unmarked plain option")
            << QByteArray("2/6") << false << QByteArray("2/6") << QByteArray("2/6") << false;
        QTest::newRow("empty marked option: empty line, no option read")
            << QByteArray() << true << QByteArray() << QByteArray() << false;
        QTest::newRow("lone # unmarked: read back marked")
            << QByteArray("#") << false << QByteArray("#") << QByteArray("#") << true;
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

    void controlCharacters_writtenAsBlanks()
    {
        std::string controls;
        std::string blanked;
        for (int b = 0; b < 32; ++b) {
            controls.push_back(static_cast<char>(b));
            blanked.push_back(b == 9 || b == 10 || b == 13 ? static_cast<char>(b) : ' ');
        }
        controls += "x";
        blanked += "x";

        Vopros q;
        q.QuestionText = controls;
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
        QVERIFY(!onDisk.contains(char(26)));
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
        QVERIFY(writeFile(path, QByteArray(100000, 'z')));

        const TestModel model = test("T", {question("Q", {"a"}, "1")});
        QVERIFY(WriteTestFile(path, model).ok);
        QCOMPARE(readFile(path), ComposeTestFile(model));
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
            << QStringLiteral("folder") << QStringLiteral("Filename refers to a directory");
    }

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
        const QByteArray old = ComposeTestFile(test("Old", {question("Old", {"x"}, "1")}));
        if (oldFileThere)
            QVERIFY(writeFile(path, old));

        const TestModel big = test(
            "Big",
            std::vector<Vopros>(2000, question(std::string(1000, 'q'), {"a", "b", "c"}, "10000")));

        FileResult result;
        {
            const FileSizeLimit limit(64 * 1024);
            QVERIFY(limit.isSet());
            result = WriteTestFile(path, big);
        }
        QVERIFY(!result.ok);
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
