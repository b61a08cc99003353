#include "storage/testfile.h"

#include "testfilebytes.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace TestFileBytes;

namespace {

struct StoredTest
{
    std::string title;
    // Element 0 included; blank, as the editor leaves it.
    std::vector<Vopros> questions{Vopros{}};
    Criteria criteria{"2", "1", "0", "0.5"};
};

// A question as the editor stores it: a marked option ends with its "#" and has its flag set.
Vopros stored(std::string text, std::initializer_list<std::string> answers, std::string sound = {},
              std::string picture = {})
{
    Vopros q;
    q.QuestionText = std::move(text);
    int place = 1;
    for (const std::string &answer : answers) {
        q.answer(place) = answer;
        q.correct(place) = !answer.empty() && answer.back() == '#' ? 1 : 0;
        ++place;
    }
    q.SoundFile = std::move(sound);
    q.PictureFile = std::move(picture);
    return q;
}

StoredTest test(std::string title, std::initializer_list<Vopros> questions)
{
    StoredTest t;
    t.title = std::move(title);
    t.questions.insert(t.questions.end(), questions);
    return t;
}

std::uint16_t countOf(const StoredTest &t)
{
    return static_cast<std::uint16_t>(t.questions.size() - 1);
}

std::string cp(QStringView text)
{
    return Cp1251::fromUnicode(text);
}

} // namespace

Q_DECLARE_METATYPE(StoredTest)

class TestTestFileRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void saveThenOpen_roundTripsExactly_data()
    {
        QTest::addColumn<StoredTest>("original");

        QTest::newRow("one question, one-line texts") << test("T", {stored("Q", {"a#", "b"})});
        QTest::newRow("question text of three lines")
            << test("T", {stored("one\r\ntwo\r\nthree", {"a#", "b"})});
        QTest::newRow("question text ending with a line end")
            << test("T", {stored("one\r\n", {"a#", "b"})});
        QTest::newRow("question text of line ends only")
            << test("T", {stored("\r\n\r\n", {"a#", "b"})});
        QTest::newRow("empty question text and empty title") << test("", {stored("", {"a#", "b"})});
        QTest::newRow("tabs and lone CR or LF inside texts")
            << test("T\tT", {stored("a\tb\rc\nd", {"x\ty#", "z\r"}, "s\n.wav", "p\t.bmp")});
        QTest::newRow("five options, all marked")
            << test("T", {stored("Q", {"1#", "2#", "3#", "4#", "5#"})});
        QTest::newRow("marked option whose own text ends with #")
            << test("T", {stored("Q", {"C##", "C"})});
        QTest::newRow("cyrillic texts and media names")
            << test(cp(u"Дроби"), {stored(cp(u"Сколько будет ½ + ¼?\r\nОтветьте."),
                                          {cp(u"три четверти#"), cp(u"Ёлка")}, cp(u"звук.wav"),
                                          cp(u"рисунок.jpg"))});
        QTest::newRow("media on some questions only")
            << test("T", {stored("Q1", {"a#"}, "1.wav"), stored("Q2", {"b#"}),
                          stored("Q3", {"c#"}, {}, "3.bmp")});

        StoredTest noTime = test("T", {stored("Q", {"a#"})});
        noTime.criteria.Time.clear();
        QTest::newRow("no time") << noTime;

        std::string lineBytes = "\t\n\r";
        for (int b = 32; b < 256; ++b)
            lineBytes.push_back(static_cast<char>(b));
        StoredTest everyByte = test(
            lineBytes, {stored(lineBytes, {lineBytes + "#", lineBytes}, lineBytes, lineBytes)});
        everyByte.criteria = {lineBytes, lineBytes, lineBytes, lineBytes};
        QTest::newRow("every byte a line may hold, in every text") << everyByte;

        StoredTest many = test("Many", {});
        for (int i = 1; i <= 1000; ++i)
            many.questions.push_back(stored("Q" + std::to_string(i) + "\r\nsecond line",
                                            {std::to_string(i) + "#", "no", "maybe"},
                                            i % 3 == 0 ? "s.wav" : "", i % 5 == 0 ? "p.bmp" : ""));
        QTest::newRow("a thousand questions") << many;

        // A file of many read pieces, with lines longer than a piece and lines of many lengths,
        // so that the pieces end inside lines, between a CR and its LF, and right after a CR.
        std::string longText;
        for (int i = 0; longText.size() < 150000; ++i)
            longText += "line " + std::to_string(i) + "\r\n";
        StoredTest large = test("Large", {stored(longText, {"a#", longText + "#"}, longText)});
        for (int i = 1; i <= 3000; ++i)
            large.questions.push_back(stored(
                std::string(static_cast<std::size_t>(i % 97), 'q'),
                {std::to_string(i) + "#", std::string(static_cast<std::size_t>(i % 13), 'o')},
                i % 7 == 0 ? std::string(static_cast<std::size_t>(i % 29), 's') : ""));
        QTest::newRow("many read pieces, lines longer than a piece") << large;
    }

    void saveThenOpen_roundTripsExactly()
    {
        QFETCH(StoredTest, original);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));
        const std::uint16_t count = countOf(original);
        QVERIFY(
            WriteTestFile(path, original.title, original.questions, count, original.criteria).ok);
        const QByteArray firstSave = bytesOf(path);

        TestModel model;
        Criteria criteria;
        QVERIFY(ReadTestFile(path, model, criteria));
        QCOMPARE(model.TestName, original.title);
        QCOMPARE(model.QuestionCount, count);
        QCOMPARE(model.LoadedCount, count);
        QCOMPARE(model.Questions.size(), std::size_t{count} + 2u);
        QVERIFY(criteria == original.criteria);
        for (std::size_t i = 1; i <= count; ++i) {
            if (!(model.Questions[i] == original.questions[i]))
                QFAIL(qPrintable(QStringLiteral("question %1 differs:\n%2")
                                     .arg(i)
                                     .arg(describe(model, criteria))));
        }
        QVERIFY(model.Questions.back() == Vopros{});

        QVERIFY(
            WriteTestFile(path, model.TestName, model.Questions, model.QuestionCount, criteria).ok);
        QCOMPARE(bytesOf(path), firstSave);
    }

    void optionsAfterEmptyPlace_moveUpOnceThenStay()
    {
        const StoredTest original =
            test("Fractions", {stored("1/2 + 1/4 = ?", {"3/4#", "2/6", "", "1", ""})});
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));

        QList<QByteArray> saves;
        TestModel model;
        Criteria criteria;
        QVERIFY(WriteTestFile(path, original.title, original.questions, 1, original.criteria).ok);
        saves << bytesOf(path);
        for (int cycle = 0; cycle < 2; ++cycle) {
            QVERIFY(ReadTestFile(path, model, criteria));
            QVERIFY(
                WriteTestFile(path, model.TestName, model.Questions, model.QuestionCount, criteria)
                    .ok);
            saves << bytesOf(path);
        }

        QCOMPARE(plainLinesOf(saves[0]).mid(7, 5), (QList<QByteArray>{"3/4#", "2/6", "", "1", ""}));
        QCOMPARE(plainLinesOf(saves[1]).mid(7, 5), (QList<QByteArray>{"3/4#", "2/6", "1", "", ""}));
        QCOMPARE(saves[2], saves[1]);
        QCOMPARE(model.Questions[1].QuestionText, original.questions[1].QuestionText);
    }
};

QTEST_GUILESS_MAIN(TestTestFileRoundTrip)
#include "tst_testfileroundtrip.moc"
