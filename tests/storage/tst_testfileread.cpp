/*
 * Checks how test files are read: rows build the bytes of a file, the reader fills a TestModel,
 * and describe() turns that model into one string to compare with a spelled-out expectation. The
 * rule rows go through ReadTestFile with a file in a temporary folder, while the checks about
 * piece and block borders hand readTestData a device in memory, so that the lengths decide exactly
 * where a cut falls. The expected strings are built by header() and element(), which must keep the
 * layout of describe(). Further checks cover paths that are refused and a model that already holds
 * an older test.
 */
#include "storage/testfile.h"

#include "filebytes.h"
#include "readoutcometext.h"
#include "testbuilders.h"
#include "testfilebytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace TestFileBytes;

namespace {

using Lines = QList<QByteArray>;

// Rows join these keys with plain byte lines, so they are kept as Windows-1251 bytes. A key counts
// only when it is the whole line; one more blank makes it a value.
const QByteArray nameKey = cp1251(u"Имя_Теста:");
const QByteArray countKey = cp1251(u"Кол_Вопросов:");
const QByteArray questionKey = cp1251(u"Вопрос:");
const QByteArray answersKey = cp1251(u"Ответы:");
const QByteArray soundKey = cp1251(u"Звук:");
const QByteArray pictureKey = cp1251(u"Картинка:");
const QByteArray criteriaKey = cp1251(u"Критерии:");
const QByteArray timeKey = cp1251(u"Время:");

// A small test as the editor writes it, cut into parts that the rows vary.
const Lines head = {nameKey, "T", countKey, "1"};
// Five option places are spelled out, two filled and three empty. The "#" at the end of "a#" is
// what makes the reader mark the option, hence the marks 10000 in the expectations.
const Lines block = {questionKey, "Q", answersKey, "a#", "b", "", "", ""};
// fileOf() ends each line it is given, so the closing empty string becomes a blank last line,
// which the reader skips.
const Lines tail = {criteriaKey, "1", "0", "-1", ""};

using Texts = std::initializer_list<const char *>;

// Puts quotes around each text and joins them with commas and no blanks: 1 and 0 become "1","0".
// An empty text still shows as a pair of quotes, so empty places stay visible.
QString quotedList(Texts texts)
{
    QStringList quotedTexts;
    for (const char *text : texts)
        quotedTexts << QLatin1Char('"') + QString::fromLatin1(text) + QLatin1Char('"');
    return quotedTexts.join(u',');
}

// The lines that describe() gives, spelled out; texts are shown escaped as describe() does.
QString header(const char *name, int count, int size, Texts criteria = {"1", "0", "-1"},
               const char *time = "")
{
    // %2 stands twice because the loaded count equals the question count in these expectations.
    // The name goes in before the numbers, so a name holding a percent sign with a digit would
    // have that part replaced by a later argument.
    return QStringLiteral("name=\"%1\" count=%2 loaded=%2 size=%3 criteria=%4 time=\"%5\"")
        .arg(QString::fromLatin1(name))
        .arg(count)
        .arg(size)
        .arg(quotedList(criteria), QString::fromLatin1(time));
}

QString element(int index, const char *text, Texts answers, const char *marks,
                const char *sound = "", const char *picture = "")
{
    // The index is filled in first and the five texts together in one call, so a percent sign
    // inside a text is not taken for a place marker.
    return QStringLiteral("\n[%1] \"%2\" %3 %4 \"%5\" \"%6\"")
        .arg(index)
        .arg(QString::fromLatin1(text), quotedList(answers), QString::fromLatin1(marks),
             QString::fromLatin1(sound), QString::fromLatin1(picture));
}

// The size is the question count plus two: element 0, the questions and one spare element, here 1
// + 2 = 3. Elements 0 and 2 are blank and do not show in the description.
const QString nominal = header("T", 1, 3) + element(1, "Q", {"a#", "b", "", "", ""}, "10000");
// Size 0 tells that no count was read at all; a count that reads as 0 gives size 2 instead.
const QString nothing = header("", 0, 0, {"", "", ""}, "");

// Starts with two blank lines and adds one after each line, so that blank lines also stand between
// a key and its value.
Lines withBlankLines(const Lines &lines)
{
    Lines spaced{"", ""};
    for (const QByteArray &line : lines)
        spaced << line << "";
    return spaced;
}

// Bytes as a pipe gives them: no size stated.
class SequentialBuffer final : public QIODevice
{
public:
    explicit SequentialBuffer(const QByteArray &bytes) : m_bytes(bytes)
    {
        // Unbuffered keeps QIODevice from holding a buffer of its own in between, so read requests
        // go to readData() directly.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    // Hands out at most what is left. With 10 bytes held and 8 given, a request for 5 copies 2;
    // after that the length is 0, so the end shows as a read of nothing.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 size = std::min(maxSize, m_bytes.size() - m_at);
        std::memcpy(data, m_bytes.constData() + m_at, static_cast<std::size_t>(size));
        m_at += size;
        return size;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

} // namespace

class TestTestFileRead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Moves the standard locations to test folders before the first check, so that the user's own
    // ones are not used.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Each row states the whole described model, not just the field its rule is about, so a side
    // effect on another field fails the row too.
    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<ReadOutcome>("outcome");
        QTest::addColumn<QString>("expected");

        const QByteArray crLf = fileOf(head + block + tail);
        QTest::newRow("nominal: CR LF line ends") << crLf << ReadOutcome::Read << nominal;
        QTest::newRow("line ends: CR alone")
            << fileOf(head + block + tail, "\r") << ReadOutcome::Read << nominal;
        // Head and tail end in CR alone and the block in CR LF, so the reader has to decide at
        // each CR whether an LF belongs to it instead of settling on one kind for the file.
        QTest::newRow("line ends: CR and CR LF mixed")
            << fileOf(head, "\r") + fileOf(block) + fileOf(tail, "\r") << ReadOutcome::Read
            << nominal;
        // Without a CR the file is one long line. It equals no key and stands before any key, so
        // it is ignored and no count is found.
        QTest::newRow("line ends: LF alone ends no line")
            << fileOf(head + block + tail, "\n") << ReadOutcome::NoQuestions << nothing;
        // Line ends are put in unmasked, so a raw LF that follows no CR is unmasked like a letter:
        // 0x0a comes out as 0x1f, which is what the expected title shows.
        QTest::newRow("line ends: LF inside a line is a character of it")
            << fileOf({nameKey}) + xorMask("Fra") + "\n" + xorMask("ctions") + "\r\n" +
                   fileOf(Lines{countKey, "1"} + block + tail)
            << ReadOutcome::Read
            << header("Fra\\x1fctions", 1, 3) + element(1, "Q", {"a#", "b", "", "", ""}, "10000");
        // The first line is the key, the LF and T in one, which equals no key. The title stays
        // empty while the count after it is read as usual.
        QTest::newRow("line ends: LF right after a key fuses it with the value")
            << xorMask(nameKey) + "\n" + fileOf(Lines{"T", countKey, "1"} + block + tail)
            << ReadOutcome::Read
            << header("", 1, 3) + element(1, "Q", {"a#", "b", "", "", ""}, "10000");
        // The last threshold has no line end, so the end of the data must complete a line just as
        // a CR does.
        QTest::newRow("line ends: none after the last line")
            << fileOf(head + block + Lines{criteriaKey, "1", "0"}) + xorMask("-1")
            << ReadOutcome::Read << nominal;
        // The mark is put in unmasked. The threshold before it is kept, and the two behind it stay
        // empty although their bytes are in the file.
        QTest::newRow("end of file: 26 between lines stops reading")
            << fileOf(head + block + Lines{criteriaKey, "1"}) + char(26) + fileOf({"0", "-1", ""})
            << ReadOutcome::Read
            << header("T", 1, 3, {"1", "", ""}) + element(1, "Q", {"a#", "b", "", "", ""}, "10000");
        // The unfinished line still becomes the title. The count stands behind the mark, so it is
        // not seen, the size stays 0 and the outcome is NoQuestions.
        QTest::newRow("end of file: 26 inside a line keeps the part before it")
            << fileOf({nameKey}) + xorMask("Fra") + char(26) + xorMask("ctions") + "\r\n" +
                   fileOf(Lines{countKey, "1"} + block + tail)
            << ReadOutcome::NoQuestions << header("Fra", 0, 0, {"", "", ""}, "");
        QTest::newRow("blank lines: anywhere, several")
            << fileOf(withBlankLines(head + block + tail)) << ReadOutcome::Read << nominal;
        // A blank line is skipped before it takes a place, so c# lands in place 2 and its mark
        // goes with it: 11000, not 10100.
        QTest::newRow("blank lines: an empty option moves the next one up")
            << fileOf(head + Lines{questionKey, "Q", answersKey, "a#", "", "c#", "", ""} + tail)
            << ReadOutcome::Read
            << header("T", 1, 3) + element(1, "Q", {"a#", "c#", "", "", ""}, "11000");
        QTest::newRow("empty file") << QByteArray() << ReadOutcome::NoQuestions << nothing;
        // These lines are joined without the mask, so unmasking turns the keys into other bytes
        // and none is recognised.
        QTest::newRow("plain unscrambled file: no key, no count")
            << (head + block + tail).join("\r\n") << ReadOutcome::NoQuestions << nothing;
        QTest::newRow("values before any key are ignored")
            << fileOf(Lines{"stray", "lines"} + head + block + tail) << ReadOutcome::Read
            << nominal;
        // With the blank the line is no key, and as no key has come before it, both it and the T
        // after it are dropped.
        QTest::newRow("key with a trailing blank is a value")
            << fileOf(Lines{nameKey + " ", "T"} + Lines{countKey, "1"} + block + tail)
            << ReadOutcome::Read
            << header("", 1, 3) + element(1, "Q", {"a#", "b", "", "", ""}, "10000");
        // A line is compared with the keys before it is taken as a value, so this option closes
        // the answers: c becomes the time and place 2 stays empty. WriteTestFile refuses to save
        // such a value.
        QTest::newRow("value equal to a key: option Время: opens the time")
            << fileOf(head + Lines{questionKey, "Q", answersKey, "a#", timeKey, "c", "", ""} + tail)
            << ReadOutcome::Read
            << header("T", 1, 3, {"1", "0", "-1"}, "c") +
                   element(1, "Q", {"a#", "", "", "", ""}, "10000");

        // The size is 2 + 2 = 4. One block follows, so question 2 stays blank and does not show.
        QTest::newRow("count: hexadecimal with $")
            << fileOf(Lines{nameKey, "T", countKey, "$2"} + block + tail) << ReadOutcome::Read
            << header("T", 2, 4) + element(1, "Q", {"a#", "b", "", "", ""}, "10000");
        QTest::newRow("count: hexadecimal with 0x")
            << fileOf(Lines{nameKey, "T", countKey, "0x1"} + block + tail) << ReadOutcome::Read
            << nominal;
        QTest::newRow("count: leading blanks and plus")
            << fileOf(Lines{nameKey, "T", countKey, "  +1"} + block + tail) << ReadOutcome::Read
            << nominal;
        // The count is cut to 16 bits: 65536 - 65536 = 0. The model still gets 0 + 2 = 2 elements
        // and the block lands in the spare one, so a question is present although the outcome is
        // NoQuestions.
        QTest::newRow("count: 65536 reads as 0")
            << fileOf(Lines{nameKey, "T", countKey, "65536"} + block + tail)
            << ReadOutcome::NoQuestions
            << header("T", 0, 2) + element(1, "Q", {"a#", "b", "", "", ""}, "10000");
        QTest::newRow("count: 65537 reads as 1")
            << fileOf(Lines{nameKey, "T", countKey, "65537"} + block + tail) << ReadOutcome::Read
            << nominal;
        // -1 is accepted and leaves 0xffff = 65535 in 16 bits. The size, 65537, no longer fits in
        // 16 bits, so it has to be worked out in a wider type.
        QTest::newRow("count: -1 keeps its low 16 bits")
            << fileOf(Lines{nameKey, "T", countKey, "-1"} + block + tail) << ReadOutcome::Read
            << header("T", 65535, 65537) + element(1, "Q", {"a#", "b", "", "", ""}, "10000");
        // Too few blocks is no fault: questions 2 and 3 exist, blank, in a model of 3 + 2 = 5
        // elements.
        QTest::newRow("count: larger than the blocks leaves blank questions")
            << fileOf(Lines{nameKey, "T", countKey, "3"} + block + tail) << ReadOutcome::Read
            << header("T", 3, 5) + element(1, "Q", {"a#", "b", "", "", ""}, "10000");
        // Count 1 gives elements 0 to 2. Block R goes into element 2, which the count does not
        // cover, and the outcome stays Read.
        QTest::newRow("count: one block more goes to the spare element")
            << fileOf(head + block + Lines{questionKey, "R", answersKey, "x#"} + tail)
            << ReadOutcome::Read << nominal + element(2, "R", {"x#", "", "", "", ""}, "10000");
        // The second count grows the model from 3 elements to 4. The position among the questions
        // is kept as well, so R becomes question 2 and not question 1 again.
        QTest::newRow("count: second count line resizes, keeping what fits")
            << fileOf(head + block + Lines{countKey, "2", questionKey, "R"} + tail)
            << ReadOutcome::Read
            << header("T", 2, 4) + element(1, "Q", {"a#", "b", "", "", ""}, "10000") +
                   element(2, "R", {"", "", "", "", ""}, "00000");

        // A fault stops the reading on the spot: the title before it stays, the size is still 0
        // and the criteria further on do not arrive.
        QTest::newRow("faulty: count of letters")
            << fileOf(Lines{nameKey, "T", countKey, "two"} + block + tail) << ReadOutcome::Faulty
            << header("T", 0, 0, {"", "", ""}, "");
        // Blanks are accepted in front of a number but not behind it.
        QTest::newRow("faulty: count with a trailing blank")
            << fileOf(Lines{nameKey, "T", countKey, "1 "} + block + tail) << ReadOutcome::Faulty
            << header("T", 0, 0, {"", "", ""}, "");
        // 4294967297 is 2^32 + 1 and would pass as 1 if it wrapped. It is refused, unlike 65537,
        // which fits in 32 bits and is then cut to 16.
        QTest::newRow("faulty: count beyond 32 bits")
            << fileOf(Lines{nameKey, "T", countKey, "4294967297"} + block + tail)
            << ReadOutcome::Faulty << header("T", 0, 0, {"", "", ""}, "");
        // Until a count is read there is no element to write into, so a question text, option,
        // sound or picture that comes first is a fault. Title, criteria and time have their own
        // fields in the model and may come first.
        QTest::newRow("faulty: question text before the count")
            << fileOf(Lines{nameKey, "T", questionKey, "Q", countKey, "1"} + tail)
            << ReadOutcome::Faulty << header("T", 0, 0, {"", "", ""}, "");
        QTest::newRow("faulty: option before the count")
            << fileOf(Lines{nameKey, "T", answersKey, "a#", countKey, "1"} + tail)
            << ReadOutcome::Faulty << header("T", 0, 0, {"", "", ""}, "");
        QTest::newRow("faulty: sound before the count")
            << fileOf(Lines{soundKey, "s.wav"} + head + block + tail) << ReadOutcome::Faulty
            << nothing;
        QTest::newRow("faulty: picture before the count")
            << fileOf(Lines{pictureKey, "p.bmp"} + head + block + tail) << ReadOutcome::Faulty
            << nothing;
        QTest::newRow("not faulty: title, criteria and time before the count")
            << fileOf(
                   Lines{criteriaKey, "1", "0", "-1", timeKey, "2", nameKey, "T", countKey, "1"} +
                   block)
            << ReadOutcome::Read
            << header("T", 1, 3, {"1", "0", "-1"}, "2") +
                   element(1, "Q", {"a#", "b", "", "", ""}, "10000");
        // Elements 0 to 2 exist, so two blocks fit and the third does not. The tail stands behind
        // the fault, which is why the criteria are empty here.
        QTest::newRow("faulty: more blocks than the count makes room for")
            << fileOf(head + block + block + block + tail) << ReadOutcome::Faulty
            << header("T", 1, 3, {"", "", ""}, "") +
                   element(1, "Q", {"a#", "b", "", "", ""}, "10000") +
                   element(2, "Q", {"a#", "b", "", "", ""}, "10000");
        // The third question key is enough for the fault: it arises on moving to the missing
        // element, not when a value arrives for it.
        QTest::newRow("faulty: a surplus block without any value")
            << fileOf(head + block + block + Lines{questionKey} + tail) << ReadOutcome::Faulty
            << header("T", 1, 3, {"", "", ""}, "") +
                   element(1, "Q", {"a#", "b", "", "", ""}, "10000") +
                   element(2, "Q", {"a#", "b", "", "", ""}, "10000");

        // 6# is dropped together with its mark, so the marks stay 00001 with just the fifth place
        // set.
        QTest::newRow("options past the fifth are ignored")
            << fileOf(head +
                      Lines{questionKey, "Q", answersKey, "1", "2", "3", "4", "5#", "6#", "7"} +
                      tail)
            << ReadOutcome::Read
            << header("T", 1, 3) + element(1, "Q", {"1", "2", "3", "4", "5#"}, "00001");
        // The next free place belongs to the question, not to the key. Two options are in, so c#
        // takes place 3 and the marks become 10100.
        QTest::newRow("a second answers key does not restart the places")
            << fileOf(head + block + Lines{answersKey, "c#"} + tail) << ReadOutcome::Read
            << header("T", 1, 3) + element(1, "Q", {"a#", "b", "c#", "", ""}, "10100");
        // The second criteria key does not start the thresholds afresh, so 8 does not overwrite
        // the first one.
        QTest::newRow("criteria past the third are ignored, even after another key")
            << fileOf(head + block + Lines{criteriaKey, "1", "0", "-1", "9", criteriaKey, "8"})
            << ReadOutcome::Read << nominal;
        // The sound is repeated under one key, the picture under two keys and the time in both
        // ways; each time the later value replaces the earlier one.
        QTest::newRow("last title, sound, picture and time win")
            << fileOf(Lines{nameKey, "Old", nameKey, "T", countKey, "1"} + block +
                      Lines{soundKey, "a.wav", "b.wav", pictureKey, "a.bmp", pictureKey, "b.bmp"} +
                      Lines{criteriaKey, "1", "0", "-1", timeKey, "1", timeKey, "2", "3"})
            << ReadOutcome::Read
            << header("T", 1, 3, {"1", "0", "-1"}, "3") +
                   element(1, "Q", {"a#", "b", "", "", ""}, "10000", "b.wav", "b.bmp");
        // Further lines of a question text are added to it, not put in its place. CR LF goes
        // between the lines, so the last has none, and the blank line in the file leaves no trace.
        QTest::newRow("several text lines joined by CR LF, none added at the end")
            << fileOf(head + Lines{questionKey, "one", "", "two", "three", answersKey, "a#"} + tail)
            << ReadOutcome::Read
            << header("T", 1, 3) +
                   element(1, "one\\r\\ntwo\\r\\nthree", {"a#", "", "", "", ""}, "10000");
        // The join is CR LF whatever the file uses, so the text in the model does not depend on
        // the line ends of the file.
        QTest::newRow("text lines ended by CR alone are joined by CR LF")
            << fileOf(head + Lines{questionKey, "one", "two", answersKey, "a#"} + tail, "\r")
            << ReadOutcome::Read
            << header("T", 1, 3) + element(1, "one\\r\\ntwo", {"a#", "", "", "", ""}, "10000");
        // The position starts at element 0 and a question key moves it on by one. The count has
        // been read, so element 0 exists and takes these values without a fault.
        QTest::newRow("element 0 takes options and media before the first question")
            << fileOf(head + Lines{answersKey, "z#", soundKey, "z.wav", pictureKey, "z.bmp"} +
                      block + tail)
            << ReadOutcome::Read
            << header("T", 1, 3) +
                   element(0, "", {"z#", "", "", "", ""}, "10000", "z.wav", "z.bmp") +
                   element(1, "Q", {"a#", "b", "", "", ""}, "10000");
    }

    // Compares the description also after Faulty and NoQuestions, so what a stopped reading leaves
    // in the model is fixed too. TestFile must hold the path whatever the outcome.
    void readingRules()
    {
        QFETCH(QByteArray, file);
        QFETCH(ReadOutcome, outcome);
        QFETCH(QString, expected);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("t.kvz"));
        QVERIFY(writeFile(path, file));
        TestModel model;
        QCOMPARE(ReadTestFile(path, model).outcome, outcome);
        QCOMPARE(describe(model), expected);
        QCOMPARE(model.TestFile, path);
    }

    // Reads the example whose lines the writing tests expect on disk, so reader and writer are
    // held to the same bytes. Two questions give size 2 + 2 = 4.
    void workedExample_readsBackWithTextsUnchanged()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Fractions.kvz"));
        QVERIFY(writeFile(path, fileOf(fractionsExampleLines())));

        TestModel model;
        QCOMPARE(ReadTestFile(path, model).outcome, ReadOutcome::Read);
        QCOMPARE(describe(model),
                 header("Fractions", 2, 4, {"2", "1", "0"}, "0.5") +
                     element(1, "1/2 + 1/4 = ?", {"3/4#", "2/6", "1", "", ""}, "10000") +
                     element(2, "first line\\r\\nsecond line", {"2/3#", "3/5", "4/7#", "", ""},
                             "10100", "q2.wav", "pie.jpg"));
    }

    // The file is read in pieces; a line, its CR and its LF must survive every way of being cut.
    void lineAcrossReadPieces_readsWhole_data()
    {
        QTest::addColumn<int>("titleLength");
        QTest::addColumn<QByteArray>("lineEnd");
        // The title starts after the 12 bytes of its key line; 65536 is where a piece may end.
        const int crAtLastByte = 65536 - 12 - 1;
        // At shift 0 the title has 65523 bytes at offsets 12 to 65534, so the CR is at 65535, the
        // last byte of the first piece, and its LF opens the next. Shift -1 keeps both in the
        // first piece and 1 puts the CR at the start of the second. The shifts 65536 and 131072
        // repeat the cut at the ends of the second and third piece.
        for (const int shift : {-2, -1, 0, 1, 2, 65536, 2 * 65536}) {
            for (const QByteArray &lineEnd : {QByteArray("\r\n"), QByteArray("\r")}) {
                QTest::addRow("CR at piece end %+d, line end %s", shift,
                              lineEnd == "\r" ? "CR" : "CR LF")
                    << crAtLastByte + shift << lineEnd;
            }
        }
    }

    void lineAcrossReadPieces_readsWhole()
    {
        QFETCH(int, titleLength);
        QFETCH(QByteArray, lineEnd);
        const QByteArray title(titleLength, 't');
        // The title, the count key and the count take the line end of the row. With CR alone, the
        // byte after the CR belongs to the next key and must not be dropped as if it were an LF.
        const QByteArray file = fileOf({nameKey}) +
                                fileOf(Lines{title} + Lines{countKey, "1"}, lineEnd) +
                                fileOf(block + tail);
        QBuffer buffer;
        buffer.setData(file);
        QVERIFY(buffer.open(QIODevice::ReadOnly));

        TestModel model;
        QCOMPARE(readTestData(buffer, model), ReadOutcome::Read);
        QCOMPARE(QByteArray::fromStdString(model.TestName), title);
        // The long title has been checked, so the short one replaces it and the rest of the model
        // can be compared with nominal.
        model.TestName = "T";
        QCOMPARE(describe(model), nominal);
    }

    // A device that states no size is read into blocks that grow; a text whose lines lie on both
    // sides of where one block ends is whole all the same.
    void textAcrossGrowingBlocks_readsWhole()
    {
        // The first block holds 65536 bytes; the title starts after the 12 of its key line.
        for (int shift = -40; shift <= 8; ++shift) {
            // The question text starts at offset 65525 + shift: 12 for the name key line, 65484 +
            // shift for the title, 2 for its line end, then 15, 3 and 9 for the next three lines.
            // Shifts 2 to 8 thus cut "first line" at 65536, 0 parts its CR from its LF, -1 cuts
            // between the two lines and -2 to -11 cut "second line". Lower shifts move the cut
            // behind the text.
            const QByteArray title(65536 - 12 - 40 + shift, 't');
            SequentialBuffer buffer(fileOf(Lines{nameKey, title, countKey, "1", questionKey,
                                                 "first line", "second line", answersKey, "a#"} +
                                           tail));
            TestModel model;
            QCOMPARE(readTestData(buffer, model), ReadOutcome::Read);
            QCOMPARE(model.Questions.at(1).QuestionText, "first line\r\nsecond line");
            QCOMPARE(model.Questions.at(1).Answer1, "a#");
        }
    }

    void endOfFileMarkAcrossReadPieces_stopsThere()
    {
        // 12 + 65524 = 65536, so the title fills the first piece to its last byte and the mark is
        // the first byte of the next. The title must be complete by then, and nothing behind the
        // mark may join it.
        const QByteArray title(65536 - 12, 't');
        const QByteArray file = fileOf({nameKey}) + xorMask(title) + char(26) + xorMask("more");
        QBuffer buffer;
        buffer.setData(file);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        TestModel model;
        QCOMPARE(readTestData(buffer, model), ReadOutcome::NoQuestions);
        QCOMPARE(QByteArray::fromStdString(model.TestName), title);
    }

    void readTestFile_refusesWhatIsNoTestFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("device") << QStringLiteral("/dev/null")
                                << QStringLiteral("not a regular file");
        // For a folder the system's own words are expected, taken from strerror() so that the
        // check holds in any language. The other rows expect fixed words.
        QTest::newRow("folder") << QStringLiteral("folder")
                                << QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("one byte larger than 512 MiB")
            << QStringLiteral("large") << QStringLiteral("larger than 512 MiB");
        // Opening a pipe for reading normally waits until somebody opens it for writing, so a
        // reader that did this before looking at the kind of file would hang here.
        QTest::newRow("named pipe without a writer")
            << QStringLiteral("pipe") << QStringLiteral("not a regular file");
        // Regular, of stated size 0, with about 256 GB behind it: read up to the limit only.
        QTest::newRow("kernel file stating no size")
            << QStringLiteral("/proc/self/pagemap") << QStringLiteral("larger than 512 MiB");
    }

    void readTestFile_refusesWhatIsNoTestFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath(kind);
        if (kind == u"pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == u"folder") {
            QVERIFY(QDir(dir.path()).mkdir(kind));
        } else if (kind == u"large") {
            // Sparse: it takes no room on the disk.
            QFile large(path);
            QVERIFY(large.open(QIODevice::WriteOnly));
            // 512 * 1024 * 1024 is 536870912; the one byte more is the first size past the limit.
            QVERIFY(large.resize(qint64{512} * 1024 * 1024 + 1));
        } else {
            // The device and the kernel file are used where they are, so their kind is already the
            // whole path.
            path = kind;
        }

        TestModel model;
        const ReadResult read = ReadTestFile(path, model);
        QCOMPARE(read.outcome, ReadOutcome::Faulty);
        QCOMPARE(read.reason, reason);
        QCOMPARE(model.TestFile, path);
        QCOMPARE(describe(model), nothing);
    }

    // The rows end at different points: after a file was read, at a path with nothing there and at
    // one of the wrong kind. The old test must be gone after each.
    void readTestFile_startsFromEmptyTest_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<ReadOutcome>("outcome");
        QTest::newRow("file without a count")
            << QStringLiteral("nocount.kvz") << ReadOutcome::NoQuestions;
        QTest::newRow("file missing") << QStringLiteral("missing.kvz") << ReadOutcome::Faulty;
        QTest::newRow("folder instead of a file")
            << QStringLiteral("folder") << ReadOutcome::Faulty;
    }

    void readTestFile_startsFromEmptyTest()
    {
        QFETCH(QString, relativePath);
        QFETCH(ReadOutcome, outcome);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The line x stands before any key, so it is ignored and the file has no count. File and
        // folder are made for each row, whether the row uses them or not.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("nocount.kvz")), fileOf({"x"})));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));

        TestModel model;
        // Fills the fields that describe() prints, and TestFile, with an old test, so that one
        // left uncleared shows in the comparison with nothing.
        model.Questions.resize(4);
        model.Questions[1].QuestionText = "old";
        model.QuestionCount = 3;
        model.LoadedCount = 3;
        model.TestName = "Old";
        model.TestFile = QStringLiteral("old.kvz");
        model.criteria = {"3", "2", "1", "5"};

        const QString path = dir.filePath(relativePath);
        QCOMPARE(ReadTestFile(path, model).outcome, outcome);
        QCOMPARE(model.TestFile, path);
        QCOMPARE(describe(model), nothing);
    }
};

// Runs the checks under a QCoreApplication, so no display is needed. The .moc file is included
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTestFileRead)
#include "tst_testfileread.moc"
