/*
 * Saves a model, opens the file again and requires the same texts, marks, media and criteria back;
 * then saves what was read and requires the same bytes as the first time. Marked options in the
 * rows already end with "#", because saving would add one otherwise and the model read would
 * differ from the original. One further check takes a case where the first round does change
 * something: options behind an empty place move up, after which the file stays the same.
 */
#include "storage/testfile.h"

#include "filebytes.h"
#include "readoutcometext.h"
#include "testbuilders.h"
#include "testfilebytes.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace TestFileBytes;

namespace {

// A question as the editor stores it: a marked option ends with its "#" and has its flag set.
Vopros stored(std::string text, const std::vector<std::string> &answers, std::string sound = {},
              std::string picture = {})
{
    // The marks come from the texts, one character an option: "a#" and "b" give 10. Text and flag
    // therefore cannot disagree in these rows.
    std::string marks;
    for (const std::string &answer : answers)
        marks += answer.ends_with('#') ? '1' : '0';
    return question(std::move(text), answers, marks, std::move(sound), std::move(picture));
}

TestModel test(std::string title, const std::vector<Vopros> &questions)
{
    return testOf(std::move(title), questions, {"2", "1", "0", "0.5"});
}

} // namespace

// Lets QTest keep a TestModel in a data column. The macro has to stand outside any namespace and
// before the first use.
Q_DECLARE_METATYPE(TestModel)

class TestTestFileRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void saveThenOpen_roundTripsExactly_data()
    {
        QTest::addColumn<TestModel>("original");

        QTest::newRow("one question, one-line texts") << test("T", {stored("Q", {"a#", "b"})});
        QTest::newRow("question text of three lines")
            << test("T", {stored("one\r\ntwo\r\nthree", {"a#", "b"})});
        // CR and LF inside a text are masked on saving like its letters, so the text stays one
        // line of the file. That is why even a text of nothing but line ends comes back whole,
        // although blank lines in a file are skipped.
        QTest::newRow("question text ending with a line end")
            << test("T", {stored("one\r\n", {"a#", "b"})});
        QTest::newRow("question text of line ends only")
            << test("T", {stored("\r\n\r\n", {"a#", "b"})});
        // Both are saved as blank lines. The reader skips them, and the fields keep the empty
        // value they start with.
        QTest::newRow("empty question text and empty title") << test("", {stored("", {"a#", "b"})});
        QTest::newRow("tabs and lone CR or LF inside texts")
            << test("T\tT", {stored("a\tb\rc\nd", {"x\ty#", "z\r"}, "s\n.wav", "p\t.bmp")});
        QTest::newRow("five options, all marked")
            << test("T", {stored("Q", {"1#", "2#", "3#", "4#", "5#"})});
        // The text C# is stored with its mark as C##. Saving must not add a third "#", and reading
        // must not take one off.
        QTest::newRow("marked option whose own text ends with #")
            << test("T", {stored("Q", {"C##", "C"})});
        // ½ and ¼ have no character in Windows-1251. The comparison is with the bytes that
        // toCp1251() gave, so it does not depend on what it puts in their place.
        QTest::newRow("cyrillic texts and media names")
            << test(toCp1251(u"Дроби"), {stored(toCp1251(u"Сколько будет ½ + ¼?\r\nОтветьте."),
                                                {toCp1251(u"три четверти#"), toCp1251(u"Ёлка")},
                                                toCp1251(u"звук.wav"), toCp1251(u"рисунок.jpg"))});
        QTest::newRow("media on some questions only")
            << test("T", {stored("Q1", {"a#"}, "1.wav"), stored("Q2", {"b#"}),
                          stored("Q3", {"c#"}, {}, "3.bmp")});

        TestModel noTime = test("T", {stored("Q", {"a#"})});
        noTime.criteria.Time.clear();
        QTest::newRow("no time") << noTime;

        std::string lineBytes = "\t\n\r";
        // Bytes 32 to 255 join tab, LF and CR, 227 in total. The other control characters are left
        // out because saving writes them as blanks. The last byte is 255 and not "#", so the bare
        // text can serve as an unmarked option.
        for (int b = 32; b < 256; ++b)
            lineBytes.push_back(static_cast<char>(b));
        TestModel everyByte = test(
            lineBytes, {stored(lineBytes, {lineBytes + "#", lineBytes}, lineBytes, lineBytes)});
        everyByte.criteria = {lineBytes, lineBytes, lineBytes, lineBytes};
        QTest::newRow("every byte a line may hold, in every text") << everyByte;

        std::vector<Vopros> many;
        for (int i = 1; i <= 1000; ++i)
            many.push_back(stored("Q" + std::to_string(i) + "\r\nsecond line",
                                  {std::to_string(i) + "#", "no", "maybe"},
                                  i % 3 == 0 ? "s.wav" : "", i % 5 == 0 ? "p.bmp" : ""));
        QTest::newRow("a thousand questions") << test("Many", many);

        // A file of many read pieces, with lines longer than a piece and lines of many lengths,
        // so that the pieces end inside lines, between a CR and its LF, and right after a CR.
        std::string longText;
        // 150000 bytes are more than two pieces of 65536, so a whole piece can lie inside one
        // line.
        for (int i = 0; longText.size() < 150000; ++i)
            longText += "line " + std::to_string(i) + "\r\n";
        std::vector<Vopros> large{stored(longText, {"a#", longText + "#"}, longText)};
        // The lengths repeat after 97, 13 and 29 questions, so line ends fall at changing offsets.
        // Empty values occur too: question 13 has an empty second option, and as none follows it,
        // nothing moves up.
        for (int i = 1; i <= 3000; ++i)
            large.push_back(stored(
                std::string(static_cast<std::size_t>(i % 97), 'q'),
                {std::to_string(i) + "#", std::string(static_cast<std::size_t>(i % 13), 'o')},
                i % 7 == 0 ? std::string(static_cast<std::size_t>(i % 29), 's') : ""));
        QTest::newRow("many read pieces, lines longer than a piece") << test("Large", large);
    }

    void saveThenOpen_roundTripsExactly()
    {
        QFETCH(TestModel, original);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));
        const std::uint16_t count = original.QuestionCount;
        QVERIFY(WriteTestFile(path, original).ok);
        const QByteArray firstSave = readFile(path);

        TestModel model;
        QCOMPARE(ReadTestFile(path, model).outcome, ReadOutcome::Read);
        QCOMPARE(model.TestName, original.TestName);
        QCOMPARE(model.QuestionCount, count);
        QCOMPARE(model.LoadedCount, count);
        QCOMPARE(model.Questions.size(), std::size_t{count} + 2u);
        QVERIFY(model.criteria == original.criteria);
        // Element 0 is left out because it is not written to the file. The element behind the last
        // question must come back blank.
        for (std::size_t i = 1; i <= count; ++i) {
            if (!(model.Questions[i] == original.Questions[i]))
                QFAIL(qPrintable(
                    QStringLiteral("question %1 differs:\n%2").arg(i).arg(describe(model))));
        }
        QVERIFY(model.Questions.back() == Vopros{});

        // Equal bytes also cover what the comparison of models cannot see, such as line ends and
        // blank lines.
        QVERIFY(WriteTestFile(path, model).ok);
        QCOMPARE(readFile(path), firstSave);
    }

    void optionsAfterEmptyPlace_moveUpOnceThenStay()
    {
        const TestModel original =
            test("Fractions", {stored("1/2 + 1/4 = ?", {"3/4#", "2/6", "", "1", ""})});
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));

        QList<QByteArray> saves;
        TestModel model;
        QVERIFY(WriteTestFile(path, original).ok);
        saves << readFile(path);
        for (int cycle = 0; cycle < 2; ++cycle) {
            QCOMPARE(ReadTestFile(path, model).outcome, ReadOutcome::Read);
            QVERIFY(WriteTestFile(path, model).ok);
            saves << readFile(path);
        }

        QCOMPARE(plainLinesOf(saves[0]).mid(7, 5), (QList<QByteArray>{"3/4#", "2/6", "", "1", ""}));
        QCOMPARE(plainLinesOf(saves[1]).mid(7, 5), (QList<QByteArray>{"3/4#", "2/6", "1", "", ""}));
        QCOMPARE(saves[2], saves[1]);
        QCOMPARE(model.Questions[1].QuestionText, original.Questions[1].QuestionText);
    }
};

QTEST_GUILESS_MAIN(TestTestFileRoundTrip)
#include "tst_testfileroundtrip.moc"
