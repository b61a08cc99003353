/*
 * Tests the kvizory-kvz commands by calling Kvz::run in the same process and checking the exit
 * code, both output streams and the files left behind. The free helpers build models and expected
 * JSON; the class writes inputs into a fresh temporary folder and drives dump, pack and stat.
 * Round trips feed the output of one command to the next. The export, import and results commands
 * appear only with wrong arguments. The expected codes are 0 for success, 2 for bad arguments or
 * unusable JSON, and 1 for an unusable test file or a failed write.
 */
#include "app/kvz/kvzcommands.h"

#include "kvzfixtures.h"
#include "model/testmodel.h"
#include "readoutcometext.h"
#include "staletemporaries.h"
#include "storage/testfile.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

using namespace KvzFixtures;
using namespace Qt::StringLiterals;

// A TestModel column in a test table needs the type known to Qt's meta-type system. The macro has
// to stand at global scope, outside the unnamed namespace, and before the first addColumn or
// QFETCH that names the type.
Q_DECLARE_METATYPE(TestModel)

namespace {

// What one call of the tool left behind. The streams are kept apart so that a test can demand an
// empty error stream next to a filled output, or the reverse.
struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool without starting a process. The buffers take the place of standard output and
// standard error and must be open before the call, since a closed QBuffer refuses writes. The
// result holds its own byte arrays, so it outlives the buffers. The arguments begin with the
// command word, without a program name.
ToolRun runTool(const QStringList &arguments)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    ToolRun run;
    run.exitCode = Kvz::run(arguments, out, err);
    run.out = out.data();
    run.err = err.data();
    return run;
}

// True for text with a single line feed, at its end, and at least one byte before it: "x\n"
// passes, while "\n", "x" and "a\nb\n" fail. It guards messages whose wording comes from Qt or the
// system and so cannot be compared whole.
bool isOneLine(const QByteArray &text)
{
    return text.endsWith('\n') && text.count('\n') == 1 && text.size() > 1;
}

// Builds a question in the shape dump prints: both arrays have five entries however few options
// there are, because QStringList::value() gives an empty string past the end. The marks need at
// least five characters, as the loop reads marks[0] to marks[4]; "10100" gives true, false, true,
// false, false. Options go in as given, so the caller writes the # of a marked one.
QJsonObject jsonQuestion(const QString &text, const QStringList &answers, const char *marks,
                         const QString &sound = {}, const QString &picture = {})
{
    QJsonArray answerArray;
    QJsonArray correctArray;
    for (int place = 0; place < 5; ++place) {
        answerArray.append(answers.value(place));
        correctArray.append(marks[place] == '1');
    }
    return {{"text"_L1, text},
            {"answers"_L1, answerArray},
            {"correct"_L1, correctArray},
            {"sound"_L1, sound},
            {"picture"_L1, picture}};
}

// The count is a separate argument and is not taken from the questions, so each caller states the
// number that dump must print.
QJsonObject jsonTest(const QString &title, int count, const QJsonArray &questions,
                     const QStringList &criteria, const QString &time)
{
    return {{"title"_L1, title},
            {"count"_L1, count},
            {"questions"_L1, questions},
            {"criteria"_L1, QJsonArray::fromStringList(criteria)},
            {"time"_L1, time}};
}

// The worked example as it reads back: its empty option place is gone, so it dumps and packs
// back to the same bytes.
TestModel fractions()
{
    TestModel test = fractionsExample();
    // Questions is counted from 1 here, so this replaces the first question and leaves the second
    // as fractionsExample() made it.
    test.Questions[1] = question(u"1/2 + 1/4 = ?"_s, {u"3/4"_s, u"2/6"_s, u"1"_s}, "10000");
    return test;
}

// Title, texts, options and media names all need characters outside ASCII, among them №, Ё and the
// long dash. These exist in cp1251, so the way to the file and back loses nothing. The fourth
// string after the questions is the time, left empty here.
TestModel cyrillic()
{
    return testOf(
        u"Проверочная работа №1"_s,
        {question(u"Сколько будет дважды два?\r\nОтвет дайте словом."_s,
                  {u"четыре"_s, u"пять"_s, u"Ёлка — ель"_s}, "10000", u"звук.wav"_s,
                  u"рисунок.jpg"_s),
         question(u"Отметьте гласные"_s, {u"а"_s, u"б"_s, u"е"_s, u"ж"_s, u"ё"_s}, "10101")},
        {"2", "1", "1", ""});
}

TestModel oneQuestion(const Vopros &q)
{
    return testOf(u"One"_s, {q}, {"1", "1", "0", ""});
}

// The counterpart of a JSON document with neither title nor criteria: the title is an empty string
// and the last argument of testOf() is left to its default.
TestModel oneQuestionWithoutTitle(const Vopros &q)
{
    return testOf(std::string(), {q});
}

// Varies the questions by number so that a mix-up of neighbours shows: odd ones mark the first
// option, even ones the second, and each third one has a sound. Question 6 gets "01000" and 6.wav,
// question 7 gets "10000" and no sound.
TestModel manyQuestions(int count)
{
    std::vector<Vopros> questions;
    for (int i = 1; i <= count; ++i) {
        questions.push_back(question(u"Вопрос %1\r\nвторая строка"_s.arg(i),
                                     {u"да %1"_s.arg(i), u"нет"_s}, i % 2 ? "10000" : "01000",
                                     i % 3 ? QString() : u"%1.wav"_s.arg(i)));
    }
    return testOf(u"Many"_s, questions, {"900", "500", "100", "2"});
}

} // namespace

// Most slots come in pairs: QtTest calls the _data slot to fill a table, then runs init() and the
// test slot for each row, so a new case is often just a new row. A failed QVERIFY or QCOMPARE
// returns from its slot at once, which makes the order of the checks decide which fault is
// reported.
class TestKvzCommands : public QObject
{
    Q_OBJECT

private:
    // The folder of the current row; replacing it deletes the old one with its files. It is null
    // until the first init(), and QtTest calls a _data slot before the init() of its rows, so a
    // _data slot must not use path() or fileWith(). Tables therefore carry bytes or bare names,
    // and the test slot makes the files.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Returns the full path, so a call can stand inside an argument list. A failed write ends the
    // whole run through qFatal, because QVERIFY expands to a return without a value and does not
    // fit a method that returns a QString.
    QString fileWith(const QString &name, const QByteArray &bytes) const
    {
        const QString filePath = path(name);
        if (!writeFile(filePath, bytes))
            qFatal("cannot write the fixture %s", qPrintable(filePath));
        return filePath;
    }

private Q_SLOTS:
    // Points QStandardPaths at its test locations before the first command runs, so that code
    // looking up the user's folders through it does not reach the real ones.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Runs before each row, not just once for each slot. The tests that demand a missing out.kvz
    // depend on this: a file left by an earlier row would make them fail.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // The test compares bytes, so a model belongs here only if writing and reading give it back
    // without loss. The rows with # cover both sides: "x#" is marked and already ends in the sign,
    // while "C#" ends in it but is not marked.
    void dumpThenPack_rewritesTheSameBytes_data()
    {
        QTest::addColumn<TestModel>("test");
        QTest::newRow("options, marks, media, multi-line text and time") << fractions();
        QTest::newRow("cyrillic title, texts, options and file names") << cyrillic();
        QTest::newRow("marked option stored with its #")
            << oneQuestion(question(u"q"_s, {u"x#"_s, u"y"_s}, "10000"));
        QTest::newRow("unmarked option typed with a #")
            << oneQuestion(question(u"q"_s, {u"C#"_s, u"C++"_s}, "01000"));
        QTest::newRow("only a picture")
            << oneQuestion(question(u"q"_s, {u"a"_s, u"b"_s}, "10000", {}, u"p.bmp"_s));
        QTest::newRow("only a sound")
            << oneQuestion(question(u"q"_s, {u"a"_s, u"b"_s}, "10000", u"s.wav"_s));
        QTest::newRow("text with an empty line and a trailing line end")
            << oneQuestion(question(u"a\r\n\r\nc\r\n"_s, {u"a"_s, u"b"_s}, "01000"));
        QTest::newRow("empty question text")
            << oneQuestion(question({}, {u"a"_s, u"b"_s}, "01000"));
        QTest::newRow("empty title") << [] {
            TestModel test = fractions();
            test.TestName.clear();
            return test;
        }();
        QTest::newRow("a thousand questions") << manyQuestions(1000);
    }

    // Goes from model to file, from file to JSON and from JSON to a second file, then compares the
    // two files byte by byte and dumps the copy once more. Success must be silent on the error
    // stream, and pack must print nothing at all.
    void dumpThenPack_rewritesTheSameBytes()
    {
        QFETCH(TestModel, test);
        const QString original = path(u"original.kvz"_s);
        QVERIFY(WriteTestFile(original, test).ok);

        const ToolRun dumped = runTool({u"dump"_s, original});
        QCOMPARE(dumped.exitCode, 0);
        QCOMPARE(dumped.err, QByteArray());
        const QString json = fileWith(u"test.json"_s, dumped.out);
        const QString copy = path(u"copy.kvz"_s);
        const ToolRun packed = runTool({u"pack"_s, json, copy});
        QCOMPARE(packed.exitCode, 0);
        QCOMPARE(packed.err, QByteArray());
        QCOMPARE(packed.out, QByteArray());

        QCOMPARE(readFile(copy), readFile(original));
        QCOMPARE(runTool({u"dump"_s, copy}).out, dumped.out);
    }

    // These files can be read but are not in the form the writer gives, so pack cannot be expected
    // to return the same bytes. QByteArray(normal) makes a copy first, because replace() changes
    // the object it is called on.
    void dumpThenPackThenDump_givesTheSameJson_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray normal = composeTestFile(fractions());
        QTest::newRow("empty option place between two options")
            << composeTestFile(fractionsExample());
        QTest::newRow("line ends of CR alone") << QByteArray(normal).replace("\r\n", "\r");
        QTest::newRow("empty lines everywhere, no final line end")
            << QByteArray(normal).replace("\r\n", "\r\n\r\n").chopped(6);
        // Six options are one more than the five places of a question, and two titles stand where
        // the model keeps one. The test needs only that whatever the first dump makes of them
        // stays stable.
        QTest::newRow("surplus titles, options and criteria")
            << scrambledLines({u"Имя_Теста:"_s, u"First"_s,   u"Second"_s,   u"Кол_Вопросов:"_s,
                               u"1"_s,          u"Вопрос:"_s, u"line one"_s, u"line two"_s,
                               u"Ответы:"_s,    u"1"_s,       u"2#"_s,       u"3"_s,
                               u"4"_s,          u"5"_s,       u"6#"_s,       u"Критерии:"_s,
                               u"5"_s,          u"4"_s,       u"3"_s,        u"2"_s});
    }

    // Compares the two dumps, not the files. The first dump fixes how the odd file was read, pack
    // writes that reading in normal form, and the second dump shows whether it survived. Whether
    // the reading itself is right is not decided here.
    void dumpThenPackThenDump_givesTheSameJson()
    {
        QFETCH(QByteArray, file);
        const ToolRun first = runTool({u"dump"_s, fileWith(u"odd.kvz"_s, file)});
        QCOMPARE(first.exitCode, 0);
        const QString packed = path(u"packed.kvz"_s);
        QCOMPARE(runTool({u"pack"_s, fileWith(u"odd.json"_s, first.out), packed}).exitCode, 0);
        const ToolRun second = runTool({u"dump"_s, packed});
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(second.out, first.out);
    }

    // Each row pairs file bytes with the complete JSON expected. A mark shows twice in it: the
    // option keeps its # in "answers" and has true in "correct". In the worked example the empty
    // place vanishes and later options move up, so the blank entries stand at the end.
    void dump_showsTheTestAsTheModelHoldsIt_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QJsonObject>("expected");

        QTest::newRow("worked example: empty place skipped, marks kept with their #")
            << composeTestFile(fractionsExample())
            << jsonTest(
                   u"Fractions"_s, 2,
                   {jsonQuestion(u"1/2 + 1/4 = ?"_s, {u"3/4#"_s, u"2/6"_s, u"1"_s}, "10000"),
                    jsonQuestion(u"first line\r\nsecond line"_s, {u"2/3#"_s, u"3/5"_s, u"4/7#"_s},
                                 "10100", u"q2.wav"_s, u"pie.jpg"_s)},
                   {u"2"_s, u"1"_s, u"0"_s}, u"0.5"_s);
        QTest::newRow("cyrillic, no time")
            << composeTestFile(cyrillic())
            << jsonTest(u"Проверочная работа №1"_s, 2,
                        {jsonQuestion(u"Сколько будет дважды два?\r\nОтвет дайте словом."_s,
                                      {u"четыре#"_s, u"пять"_s, u"Ёлка — ель"_s}, "10000",
                                      u"звук.wav"_s, u"рисунок.jpg"_s),
                         jsonQuestion(u"Отметьте гласные"_s,
                                      {u"а#"_s, u"б"_s, u"е#"_s, u"ж"_s, u"ё#"_s}, "10101")},
                        {u"2"_s, u"1"_s, u"1"_s}, {});
        // The writer puts a blank after the # of an unmarked option, so "C#" is stored as "C# "
        // and no longer ends in the sign when read. The blank stays visible in the dump. The next
        // row stores "C#" without it, and there the option reads as marked.
        QTest::newRow("unmarked option typed with a #: written with a blank, reads unmarked")
            << composeTestFile(oneQuestion(question(u"q"_s, {u"C#"_s, u"C"_s}, "00000")))
            << jsonTest(u"One"_s, 1, {jsonQuestion(u"q"_s, {u"C# "_s, u"C"_s}, "00000")},
                        {u"1"_s, u"1"_s, u"0"_s}, {});
        QTest::newRow("an option that ends in # in the file reads as marked")
            << scrambledLines({u"Имя_Теста:"_s, u"One"_s, u"Кол_Вопросов:"_s, u"1"_s, u"Вопрос:"_s,
                               u"q"_s, u"Ответы:"_s, u"C#"_s, u"C"_s, u"Критерии:"_s, u"1"_s,
                               u"1"_s, u"0"_s})
            << jsonTest(u"One"_s, 1, {jsonQuestion(u"q"_s, {u"C#"_s, u"C"_s}, "10000")},
                        {u"1"_s, u"1"_s, u"0"_s}, {});
        // The count line says 2 but there is one block, so the dump must list two questions, the
        // second with five empty answers and five false marks.
        QTest::newRow("count larger than the blocks: blank questions follow")
            << scrambledLines({u"Имя_Теста:"_s, u"Short"_s, u"Кол_Вопросов:"_s, u"2"_s,
                               u"Вопрос:"_s, u"only"_s, u"Ответы:"_s, u"a#"_s, u"Критерии:"_s,
                               u"1"_s, u"1"_s, u"0"_s})
            << jsonTest(
                   u"Short"_s, 2,
                   {jsonQuestion(u"only"_s, {u"a#"_s}, "10000"), jsonQuestion({}, {}, "00000")},
                   {u"1"_s, u"1"_s, u"0"_s}, {});
    }

    // Compares parsed objects, so the order of keys and the white space do not matter, while a
    // missing or extra key does. The parse error is checked first, because text that cannot be
    // parsed would yield an empty object and a less telling failure.
    void dump_showsTheTestAsTheModelHoldsIt()
    {
        QFETCH(QByteArray, file);
        QFETCH(QJsonObject, expected);
        const ToolRun dumped = runTool({u"dump"_s, fileWith(u"test.kvz"_s, file)});
        QCOMPARE(dumped.exitCode, 0);
        QCOMPARE(dumped.err, QByteArray());
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(dumped.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(document.object(), expected);
    }

    void dump_writesCyrillicAsUtf8()
    {
        const ToolRun dumped =
            runTool({u"dump"_s, fileWith(u"test.kvz"_s, composeTestFile(cyrillic()))});
        QCOMPARE(dumped.exitCode, 0);
        QVERIFY(dumped.out.contains(u"Проверочная работа №1"_s.toUtf8()));
        QVERIFY(dumped.out.contains(u"Ёлка — ель"_s.toUtf8()));
    }

    // The left column is Unicode, the right one the cp1251 bytes: А is C0 and я is FF. A character
    // the code page lacks becomes a question mark. The emoji takes two UTF-16 units but must give
    // one mark, so its row is stored in three bytes, not four.
    void pack_convertsEveryTextToCp1251_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("cyrillic") << u"Ая"_s << QByteArray("\xC0\xFF");
        QTest::newRow("yo and numero sign") << u"Ёё №"_s << QByteArray("\xA8\xB8 \xB9");
        QTest::newRow("greek letter becomes ?") << u"aλb"_s << QByteArray("a?b");
        QTest::newRow("emoji becomes one ?") << u"x😀y"_s << QByteArray("x?y");
    }

    // Puts one text into each string field and reads the result with ReadTestFile instead of dump,
    // so that the stored bytes are seen before they are turned back into Unicode.
    void pack_convertsEveryTextToCp1251()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        // No "correct" array is given. The second answer differs from the first only by its added
        // #, which must come back unchanged.
        const QJsonObject test{
            {"title"_L1, text},
            {"questions"_L1, QJsonArray{QJsonObject{{"text"_L1, text},
                                                    {"answers"_L1, QJsonArray{text, text + u'#'}},
                                                    {"sound"_L1, text},
                                                    {"picture"_L1, text}}}},
            {"criteria"_L1, QJsonArray{text, text, text}},
            {"time"_L1, text},
        };
        const QString out = path(u"out.kvz"_s);
        QCOMPARE(
            runTool({u"pack"_s, fileWith(u"t.json"_s, QJsonDocument(test).toJson()), out}).exitCode,
            0);

        TestModel model;
        QCOMPARE(ReadTestFile(out, model).outcome, ReadOutcome::Read);
        const std::string bytes = stored.toStdString();
        QCOMPARE(model.TestName, bytes);
        const Vopros &q = model.Questions.at(1);
        QCOMPARE(q.QuestionText, bytes);
        QCOMPARE(q.Answer1, bytes);
        QCOMPARE(q.Answer2, bytes + '#');
        QCOMPARE(q.SoundFile, bytes);
        QCOMPARE(q.PictureFile, bytes);
        // The fourth member is the time, so three criteria and one time from the JSON are compared
        // in a single step.
        QCOMPARE(model.criteria, (Criteria{bytes, bytes, bytes, bytes}));
    }

    // Each expected model spells out what pack must fill in: empty strings for missing texts, and
    // false for missing marks unless the text ends in #. The number of questions comes from the
    // array, so the row with "count": 9 and two questions must write 2.
    void pack_takesDefaultsForMissingKeys_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<TestModel>("expected");
        QTest::newRow("one empty question and nothing else")
            << QByteArray(R"({"questions": [{}]})") << testOf(std::string(), {Vopros{}});
        QTest::newRow("count ignored, questions counted")
            << QByteArray(R"({"title": "T", "count": 9, "questions": [{"text": "a"},
                              {"text": "b"}]})")
            << testOf(u"T"_s, {question(u"a"_s, QStringList()), question(u"b"_s, QStringList())});
        QTest::newRow("fewer than five answers and marks")
            << QByteArray(R"({"questions": [{"answers": ["a", "b"], "correct": [false, true]}]})")
            << oneQuestionWithoutTitle(question({}, {u"a"_s, u"b"_s}, "01000"));
        QTest::newRow("no mark given: a text that ends in # is marked")
            << QByteArray("{\"questions\": [{\"answers\": [\"C#\", \"b\"]}]}")
            << oneQuestionWithoutTitle(question({}, {u"C#"_s, u"b"_s}, "10000"));
        QTest::newRow("fewer than three criteria, no time")
            << QByteArray(R"({"questions": [{}], "criteria": ["5"]})")
            << testOf(std::string(), {Vopros{}}, {"5", "", "", ""});
        QTest::newRow("unknown keys ignored")
            << QByteArray(R"({"author": "me", "questions": [{"text": "a", "hint": 1}]})")
            << oneQuestionWithoutTitle(question(u"a"_s, QStringList()));
    }

    // The error text is compared before the exit code, so that a failure shows the tool's own
    // reason and not just a number. The file must equal what composeTestFile() makes of the
    // expected model, which judges the defaults by the bytes on disk.
    void pack_takesDefaultsForMissingKeys()
    {
        QFETCH(QByteArray, json);
        QFETCH(TestModel, expected);
        const QString out = path(u"out.kvz"_s);
        const ToolRun packed = runTool({u"pack"_s, fileWith(u"t.json"_s, json), out});
        QCOMPARE(packed.err, QByteArray());
        QCOMPARE(packed.exitCode, 0);
        QCOMPARE(readFile(out), composeTestFile(expected));
    }

    // An empty output name counts as a missing one, the command word is case sensitive, and --help
    // is treated like an unknown command. No input file is prepared for these rows, since the
    // arguments alone must be enough to bring up the usage.
    void badArguments_exitTwoWithTheUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("none") << QStringList();
        QTest::newRow("dump without a file") << QStringList{u"dump"_s};
        QTest::newRow("dump with two files") << QStringList{u"dump"_s, u"a"_s, u"b"_s};
        QTest::newRow("stat without a file") << QStringList{u"stat"_s};
        QTest::newRow("pack without the output") << QStringList{u"pack"_s, u"a.json"_s};
        QTest::newRow("pack with three files")
            << QStringList{u"pack"_s, u"a.json"_s, u"b"_s, u"c"_s};
        QTest::newRow("unknown command") << QStringList{u"show"_s, u"a.kvz"_s};
        QTest::newRow("command in capitals") << QStringList{u"DUMP"_s, u"a.kvz"_s};
        QTest::newRow("an option") << QStringList{u"--help"_s};
        QTest::newRow("pack with an empty output") << QStringList{u"pack"_s, u"a.json"_s, u""_s};
        QTest::newRow("export-moodle without the output")
            << QStringList{u"export-moodle"_s, u"a.kvz"_s};
        QTest::newRow("export-gift with an empty output")
            << QStringList{u"export-gift"_s, u"a.kvz"_s, u""_s};
        QTest::newRow("import without the folder") << QStringList{u"import"_s, u"a.xml"_s};
        QTest::newRow("results without the folder") << QStringList{u"results"_s};
        QTest::newRow("results with two outputs")
            << QStringList{u"results"_s, u"dir"_s, u"a.csv"_s, u"b.csv"_s};
        QTest::newRow("results with an empty output") << QStringList{u"results"_s, u"dir"_s, u""_s};
    }

    // The usage is compared to the byte, so a change to the commands or their arguments has to be
    // made here as well.
    void badArguments_exitTwoWithTheUsage()
    {
        QFETCH(QStringList, arguments);
        const ToolRun run = runTool(arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(
            run.err,
            QByteArray("usage: kvizory-kvz dump FILE | pack JSON OUT | stat FILE | export-moodle "
                       "FILE OUT.xml | export-gift FILE OUT.gift | import QUIZ FOLDER | results "
                       "DIR [OUT.csv]\n"));
    }

    // The reasons count questions, answers, marks and criteria from 1: in [{}, "q"] the string has
    // index 1 and is reported as question 2. A missing, empty, wrongly typed or oversized
    // "questions" shares one reason that names the allowed range.
    void pack_badJson_exitsTwoWithTheReasonAndWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("reason");
        // An empty reason: the parser's own words, which Qt chooses.
        QTest::newRow("not JSON") << QByteArray("{\"questions\": [") << QString();
        QTest::newRow("empty file") << QByteArray() << QString();
        QTest::newRow("top level is an array")
            << QByteArray("[{}]") << u"the test is not a JSON object"_s;
        const QString questionsReason = u"\"questions\" must be an array of 1 to 65535 questions"_s;
        QTest::newRow("no questions") << QByteArray(R"({"title": "T"})") << questionsReason;
        QTest::newRow("questions empty") << QByteArray(R"({"questions": []})") << questionsReason;
        QTest::newRow("questions not an array")
            << QByteArray(R"({"questions": {}})") << questionsReason;
        // One {} in the opening text and 65535 repeated ones make 65536 questions, one more than
        // the limit, which is the largest number that 16 bits hold.
        QByteArray tooMany = "{\"questions\": [{}";
        tooMany += QByteArray(",{}").repeated(65535) + "]}";
        QTest::newRow("65536 questions") << tooMany << questionsReason;
        QTest::newRow("question not an object")
            << QByteArray(R"({"questions": [{}, "q"]})") << u"question 2: not an object"_s;
        QTest::newRow("title a number")
            << QByteArray(R"({"title": 1, "questions": [{}]})") << u"\"title\" is not a string"_s;
        QTest::newRow("text a number") << QByteArray(R"({"questions": [{"text": 5}]})")
                                       << u"question 1: \"text\" is not a string"_s;
        QTest::newRow("sound null") << QByteArray(R"({"questions": [{"sound": null}]})")
                                    << u"question 1: \"sound\" is not a string"_s;
        QTest::newRow("answers a string") << QByteArray(R"({"questions": [{"answers": "a"}]})")
                                          << u"question 1: \"answers\" is not an array"_s;
        QTest::newRow("six answers")
            << QByteArray(R"({"questions": [{"answers": ["1","2","3","4","5","6"]}]})")
            << u"question 1: \"answers\" holds more than 5 entries"_s;
        QTest::newRow("answer a number") << QByteArray(R"({"questions": [{"answers": ["a", 2]}]})")
                                         << u"question 1: answer 2 is not a string"_s;
        QTest::newRow("mark a string")
            << QByteArray(R"({"questions": [{}, {"correct": [true, "yes"]}]})")
            << u"question 2: mark 2 is not true or false"_s;
        QTest::newRow("six marks")
            << QByteArray(R"({"questions": [{"correct": [true,true,true,true,true,true]}]})")
            << u"question 1: \"correct\" holds more than 5 entries"_s;
        QTest::newRow("four criteria")
            << QByteArray(R"({"questions": [{}], "criteria": ["1","2","3","4"]})")
            << u"\"criteria\" holds more than 3 entries"_s;
        QTest::newRow("criterion a number")
            << QByteArray(R"({"questions": [{}], "criteria": ["1", 2]})")
            << u"criterion 2 is not a string"_s;
        QTest::newRow("time a number")
            << QByteArray(R"({"questions": [{}], "time": 0.5})") << u"\"time\" is not a string"_s;
    }

    // The message must name the JSON file, not the output. As init() has just made an empty
    // folder, a missing out.kvz at the end shows that pack left no partial file under that name.
    void pack_badJson_exitsTwoWithTheReasonAndWritesNothing()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        const QString jsonPath = fileWith(u"bad.json"_s, json);
        const QString out = path(u"out.kvz"_s);
        const ToolRun run = runTool({u"pack"_s, jsonPath, out});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(isOneLine(run.err), run.err.constData());
        const QString message = QString::fromUtf8(run.err);
        QVERIFY2(message.startsWith(u"kvizory-kvz: "_s + jsonPath + u": bad JSON: "_s),
                 qPrintable(message));
        if (!reason.isEmpty())
            QVERIFY2(message.endsWith(u": "_s + reason + u'\n'), qPrintable(message));
        QVERIFY(!QFile::exists(out));
    }

    // The text after the path depends on the platform and its language, so just the prefix and the
    // single line are checked. A missing JSON file gives 2, whereas a missing test file gives 1
    // for dump and stat.
    void pack_missingJsonFile_exitsTwoWithTheSystemsReason()
    {
        const QString missing = path(u"missing.json"_s);
        const ToolRun run = runTool({u"pack"_s, missing, path(u"out.kvz"_s)});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(isOneLine(run.err), run.err.constData());
        QVERIFY(run.err.startsWith((u"kvizory-kvz: "_s + missing + u": "_s).toUtf8()));
        QVERIFY(!QFile::exists(path(u"out.kvz"_s)));
    }

    void pack_cannotWrite_exitsOneWithTheSystemsReason_data()
    {
        QTest::addColumn<QString>("out");
        QTest::newRow("a plain file stands where the folder must be") << u"plain/out.kvz"_s;
        QTest::newRow("a folder stands where the file must be") << u"folder"_s;
        QTest::newRow("the folder does not exist") << u"missing/out.kvz"_s;
    }

    // The plain file and the folder are made for every row, even the one that uses neither, so
    // that both can be checked as untouched at the end. The JSON is valid, which leaves the output
    // as the cause of the failure.
    void pack_cannotWrite_exitsOneWithTheSystemsReason()
    {
        QFETCH(QString, out);
        fileWith(u"plain"_s, "not a folder");
        QVERIFY(QDir(m_dir->path()).mkdir(u"folder"_s));
        const QString json = fileWith(u"t.json"_s, R"({"questions": [{"text": "q"}]})");
        const ToolRun run = runTool({u"pack"_s, json, path(out)});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(isOneLine(run.err), run.err.constData());
        const QByteArray prefix = (u"kvizory-kvz: "_s + path(out) + u": "_s).toUtf8();
        // The added 1 is the final line feed: at least one character of reason must stand between
        // the prefix and it.
        QVERIFY2(run.err.startsWith(prefix) && run.err.size() > prefix.size() + 1,
                 run.err.constData());
        QCOMPARE(readFile(path(u"plain"_s)), QByteArray("not a folder"));
        QVERIFY(QFileInfo(path(u"folder"_s)).isDir());
    }

    // The JSON lies outside the output folder, so it cannot turn up in the listing. The Cyrillic
    // names make the search for leftovers deal with text outside ASCII.
    void pack_removesOnlyTheStaleTemporariesOfAKilledPack()
    {
        QVERIFY(QDir(m_dir->path()).mkdir(u"Тест"_s));
        const QString folder = path(u"Тест"_s);
        StaleTemporaries temporaries;
        QVERIFY(temporaries.arrange(folder, u"Тест.kvz"_s));
        const QString json = fileWith(u"t.json"_s, R"({"questions": [{"text": "q"}]})");
        const ToolRun run = runTool({u"pack"_s, json, QDir(folder).filePath(u"Тест.kvz"_s)});
        QCOMPARE(run.exitCode, 0);
        // Hidden and System widen the listing to dot files and to entries such as pipes or broken
        // links, so these are compared too. removeOne() takes out the new file and proves that it
        // was written. The list is then sorted as plain strings, the order that temporaries.kept
        // must have.
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot);
        QVERIFY(left.removeOne(u"Тест.kvz"_s));
        left.sort();
        QCOMPARE(left, temporaries.kept);
    }

    // These documents are valid JSON of the right shape, but the line format could not give them
    // back. With ["2", "", "0"] the empty criterion would be lost and "0" would read back as the
    // second. Criteria missing at the end do no such harm and are accepted.
    void pack_testNoFileCanHold_exitsTwoWithTheReasonAndLeavesTheOldFile_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("reason");
        const QString bareName =
            u" is no bare file name (it may hold no \"/\" or \"\\\" and may not "
            "be \".\" or \"..\")"_s;
        QTest::newRow("sound in the folder above")
            << QByteArray(R"({"questions": [{}, {"sound": "../s.wav"}]})")
            << u"question 2: \"sound\" \"../s.wav\""_s + bareName;
        QTest::newRow("sound in a subfolder")
            << QByteArray(R"({"questions": [{"sound": "media/s.wav"}]})")
            << u"question 1: \"sound\" \"media/s.wav\""_s + bareName;
        // The raw literal holds two backslashes, which JSON reads as one. The expected text is an
        // ordinary literal, where the same two also make one, so both sides mean C:\p.bmp.
        QTest::newRow("picture with a backslash")
            << QByteArray(R"({"questions": [{"picture": "C:\\p.bmp"}]})")
            << u"question 1: \"picture\" \"C:\\p.bmp\""_s + bareName;
        QTest::newRow("picture named dot dot")
            << QByteArray(R"({"questions": [{"picture": ".."}]})")
            << u"question 1: \"picture\" \"..\""_s + bareName;
        QTest::newRow("first threshold empty")
            << QByteArray(R"({"questions": [{}], "criteria": ["", "1", "0"]})")
            << u"criterion 1 is empty while criterion 2 is not: the file would move it up"_s;
        QTest::newRow("middle threshold empty")
            << QByteArray(R"({"questions": [{}], "criteria": ["2", "", "0"]})")
            << u"criterion 2 is empty while criterion 3 is not: the file would move it up"_s;
        // A key is a whole line of the file, and so is each of these texts, which leaves a reader
        // no way to tell them apart. The rows try an answer, a question text, the title and the
        // time.
        const QString key = u", a key of the test file, and would read back as that key"_s;
        QTest::newRow("answer equal to a key")
            << u"{\"questions\": [{}, {\"answers\": [\"a\", \"Ответы:\"]}]}"_s.toUtf8()
            << u"question 2: answer 2 is \"Ответы:\""_s + key;
        QTest::newRow("question text equal to a key")
            << u"{\"questions\": [{\"text\": \"Вопрос:\"}]}"_s.toUtf8()
            << u"question 1: \"text\" is \"Вопрос:\""_s + key;
        QTest::newRow("title equal to a key")
            << u"{\"title\": \"Имя_Теста:\", \"questions\": [{}]}"_s.toUtf8()
            << u"\"title\" is \"Имя_Теста:\""_s + key;
        QTest::newRow("time equal to a key")
            << u"{\"questions\": [{}], \"time\": \"Критерии:\"}"_s.toUtf8()
            << u"\"time\" is \"Критерии:\""_s + key;
    }

    // The output exists beforehand, so the test also catches a tool that opens and empties the
    // file before it has checked the document.
    void pack_testNoFileCanHold_exitsTwoWithTheReasonAndLeavesTheOldFile()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        const QString jsonPath = fileWith(u"t.json"_s, json);
        const QString out = fileWith(u"out.kvz"_s, "old");
        const ToolRun run = runTool({u"pack"_s, jsonPath, out});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(QString::fromUtf8(run.err), u"kvizory-kvz: "_s + jsonPath +
                                                 u": no test file can hold this: "_s + reason +
                                                 u'\n');
        QCOMPARE(readFile(out), QByteArray("old"));
    }

    // The pipe must be neither written to nor replaced by a regular file of the same name, so the
    // test looks at its type again after the run.
    void pack_outputThatIsNoRegularFile_exitsOneAndLeavesIt()
    {
        const QString json = fileWith(u"t.json"_s, R"({"questions": [{"text": "q"}]})");
        const QString pipe = path(u"pipe"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const ToolRun run = runTool({u"pack"_s, json, pipe});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QString::fromUtf8(run.err),
                 u"kvizory-kvz: "_s + pipe + u": not a regular file\n"_s);
        // lstat() examines the entry without opening it; opening a pipe for reading would wait for
        // a writer. The word struct is required because the function stat hides the type of that
        // name.
        struct stat info;
        QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }

    // The exit code follows the role of the input: 1 for a test file given to dump or stat, 2 for
    // the JSON given to pack. The input column holds either a device path, used as it is, or a
    // word for which the test slot creates the entry.
    void inputThatIsNoRegularFile_refusedBeforeReading_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("reason");
        const QString notRegular = u"not a regular file"_s;
        const QString tooLarge = u"larger than 512 MiB"_s;
        QTest::newRow("dump of a device") << u"dump"_s << u"/dev/null"_s << 1 << notRegular;
        QTest::newRow("stat of a device") << u"stat"_s << u"/dev/null"_s << 1 << notRegular;
        // A folder gets the system's wording and not "not a regular file". Taking it from
        // strerror() at run time keeps the row independent of the system's language.
        QTest::newRow("stat of a folder")
            << u"stat"_s << u"folder"_s << 1 << QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("dump of a test file larger than 512 MiB")
            << u"dump"_s << u"large"_s << 1 << tooLarge;
        QTest::newRow("pack of JSON from a device")
            << u"pack"_s << u"/dev/null"_s << 2 << notRegular;
        QTest::newRow("pack of JSON larger than 512 MiB")
            << u"pack"_s << u"large"_s << 2 << tooLarge;
        QTest::newRow("pack of JSON from a named pipe")
            << u"pack"_s << u"pipe"_s << 2 << notRegular;
    }

    // The refusal has to come before a blocking open: nobody writes to the pipe, so a tool that
    // simply opened it for reading would hang the test instead of failing it.
    void inputThatIsNoRegularFile_refusedBeforeReading()
    {
        QFETCH(QString, command);
        QFETCH(QString, input);
        QFETCH(int, exitCode);
        QFETCH(QString, reason);
        QString inputPath = input;
        if (input == u"folder") {
            QVERIFY(QDir(m_dir->path()).mkdir(input));
            inputPath = path(input);
        } else if (input == u"large") {
            inputPath = path(input);
            QFile large(inputPath);
            QVERIFY(large.open(QIODevice::WriteOnly));
            // One byte over the limit: 512 * 1024 * 1024 + 1 is 536870913. resize() sets the
            // length without the test having to write that much data.
            QVERIFY(large.resize(qint64{512} * 1024 * 1024 + 1));
        } else if (input == u"pipe") {
            inputPath = path(input);
            QCOMPARE(::mkfifo(QFile::encodeName(inputPath).constData(), 0600), 0);
        }
        QStringList arguments{command, inputPath};
        if (command == u"pack")
            arguments << path(u"out.kvz"_s);
        const ToolRun run = runTool(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QString::fromUtf8(run.err),
                 u"kvizory-kvz: "_s + inputPath + u": "_s + reason + u'\n');
        QVERIFY(!QFile::exists(path(u"out.kvz"_s)));
    }

    // Two messages divide the cases. A count line that is no number, or an option before the
    // count, makes the file unreadable; a file that yields no questions gets the other text. 65536
    // belongs to the second group because its low 16 bits are 0.
    void faultyFile_exitsOneWithTheEditorsMessage_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        const QString unreadable = u"Тест неисправен"_s;
        const QString noQuestions = u"Ошибка теста.Тест неисправен."_s;
        QTest::newRow("count line of letters")
            << scrambledLines({u"Кол_Вопросов:"_s, u"два"_s}) << unreadable;
        QTest::newRow("count with a trailing blank")
            << scrambledLines({u"Кол_Вопросов:"_s, u"2 "_s}) << unreadable;
        QTest::newRow("option before any count line")
            << scrambledLines({u"Ответы:"_s, u"a#"_s, u"Кол_Вопросов:"_s, u"1"_s}) << unreadable;
        QTest::newRow("empty file") << QByteArray() << noQuestions;
        QTest::newRow("count of 0")
            << scrambledLines({u"Имя_Теста:"_s, u"T"_s, u"Кол_Вопросов:"_s, u"0"_s}) << noQuestions;
        QTest::newRow("count of 65536 is 0 in 16 bits")
            << scrambledLines({u"Кол_Вопросов:"_s, u"65536"_s, u"Вопрос:"_s, u"q"_s})
            << noQuestions;
        QTest::newRow("plain text test file")
            << plainLines({u"Имя_Теста:"_s, u"T"_s, u"Кол_Вопросов:"_s, u"1"_s}) << noQuestions;
    }

    // dump and stat must treat a faulty file alike. The message stands alone on its line, without
    // the program name and path that precede the errors of pack.
    void faultyFile_exitsOneWithTheEditorsMessage()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        const QString test = fileWith(u"faulty.kvz"_s, file);
        for (const QString &command : {u"dump"_s, u"stat"_s}) {
            const ToolRun run = runTool({command, test});
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(run.out, QByteArray());
            QCOMPARE(QString::fromUtf8(run.err), message + u'\n');
        }
    }

    // A missing test file gets the same text as an unreadable one, not the system's reason.
    void missingFile_exitsOneWithTheEditorsMessage()
    {
        for (const QString &command : {u"dump"_s, u"stat"_s}) {
            const ToolRun run = runTool({command, path(u"missing.kvz"_s)});
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(run.out, QByteArray());
            QCOMPARE(QString::fromUtf8(run.err), u"Тест неисправен\n"_s);
        }
    }

    void stat_printsTheCountAndTheTitle_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("line");
        QTest::newRow("latin title") << composeTestFile(fractions()) << u"2\tFractions\n"_s;
        QTest::newRow("cyrillic title")
            << composeTestFile(cyrillic()) << u"2\tПроверочная работа №1\n"_s;
        // The $ marks a hexadecimal number: $10003 is 65539, and its low 16 bits leave 3. The file
        // has a single block, so the 3 can come only from the count line.
        QTest::newRow("count from the count line, not the blocks")
            << scrambledLines(
                   {u"Имя_Теста:"_s, u"Т"_s, u"Кол_Вопросов:"_s, u"$10003"_s, u"Вопрос:"_s, u"q"_s})
            << u"3\tТ\n"_s;
        // Each CR and each LF becomes one blank, so the pair after the first word gives two blanks
        // and the single ones give one each. This keeps the output to one line, with the tab as
        // the divider between count and title.
        QTest::newRow("title with line breaks: blanks, on one line")
            << composeTestFile(testOf(u"Дроби\r\n5 класс\rи\n6"_s, {question("q", {"a"}, "1")}))
            << u"1\tДроби  5 класс и 6\n"_s;
    }

    void stat_printsTheCountAndTheTitle()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, line);
        const ToolRun run = runTool({u"stat"_s, fileWith(u"t.kvz"_s, file)});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(QString::fromUtf8(run.out), line);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// after the class because Q_OBJECT is used in a source file and the generated code needs the full
// class definition.
QTEST_GUILESS_MAIN(TestKvzCommands)
#include "tst_kvzcommands.moc"
