// export-moodle, export-gift and import on real test folders and quiz files.
#include "app/kvz/kvzcommands.h"
#include "app/kvz/kvzexchange.h"
#include "app/kvz/kvzpictures.h"
#include "exchange/moodlexml.h"
#include "platform/pictureloader.h"

#include "filesizelimit.h"
#include "kvzfixtures.h"
#include "model/testmodel.h"
#include "storage/testfile.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace KvzFixtures;
using namespace Qt::StringLiterals;

namespace {

// Both converters are handed to the commands as arguments. GIFT export takes none, since that
// format carries no media.
const Exchange::PngConverter toPng = Kvz::pictureAsPng;
const Exchange::BitmapConverter toBitmap = Kvz::pictureAsBitmap;

// What a command left behind: its exit code and all it wrote to standard error. The code stays -1
// until a command has returned.
struct Run
{
    int exitCode = -1;
    QString err;
};

// Runs the command in this process with a buffer in place of standard error. The buffer has to be
// open for writing before the call, and it is decoded as UTF-8 afterwards, because the messages
// quote Russian file and question names. The wrappers below capture their arguments by reference,
// which holds because the command finishes before run returns.
template <typename Command> Run run(Command command)
{
    QBuffer err;
    err.open(QIODevice::WriteOnly);
    Run result;
    result.exitCode = command(err);
    result.err = QString::fromUtf8(err.data());
    return result;
}

Run exportMoodle(const QString &test, const QString &out)
{
    return run([&](QIODevice &err) { return Kvz::exportMoodle(test, out, err, toPng); });
}

Run exportGift(const QString &test, const QString &out)
{
    return run([&](QIODevice &err) { return Kvz::exportGift(test, out, err); });
}

Run importQuiz(const QString &quiz, const QString &folder)
{
    return run([&](QIODevice &err) { return Kvz::importQuiz(quiz, folder, err, toBitmap); });
}

// A tiny picture of one colour with a black pixel in the top left corner, so that a mirrored or
// upside-down copy would compare unequal. The tests call it again with the same arguments to get
// the expected bytes, so its result must depend on format and colour alone.
QByteArray picture(const char *format, QColor color)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(color);
    image.setPixelColor(0, 0, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// QImage compares unequal when the pixel formats differ, even if the pixels look the same.
// Decoding to one fixed format leaves size and colours as what is compared.
QImage imageOf(const QByteArray &bytes)
{
    return QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32);
}

// The length 16 is given because the header contains zero bytes, at which a plain C string would
// end. With the 28 filler bytes the sound is 44 bytes long, and its size field holds 0x24 = 36,
// the 44 bytes less the first 8.
const QByteArray waveSound = QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + QByteArray(28, '\x7f');

// A test of three questions with a JPEG image, a bitmap and a sound, in its folder.
TestModel geographyTest()
{
    // The texts carry what a format can easily lose: a line break, two blanks in a row, and the
    // characters that GIFT or XML reserve. Question 1 has a picture and a sound, question 2 a
    // picture and question 3 neither, which gives the 3 media files that the GIFT export reports.
    return testOf(
        u"География",
        {question(u"Столица Франции?\r\nОдин ответ.", {u"Лион"_s, u"Париж"_s, u"Марсель"_s},
                  "01000", u"гимн.wav", u"флаг.jpg"),
         question(u"Реки России: {Волга} = ~ # : \\",
                  {u"Волга"_s, u"Нил"_s, u"Обь"_s, u"C#"_s, u"<Амазонка>"_s}, "10110", {},
                  u"карта.bmp"),
         question(u"a  b", {u"x"_s, u"y"_s}, "10")},
        Criteria{"3", "2", "1", "1,5"});
}

// Writes the media under the names that geographyTest refers to, then the test itself, named after
// its TestName. Returns the path of the test file; tests that tamper with the media reach them
// through the fixed folder name "source".
QString makeTestFolder(const QTemporaryDir &dir, const TestModel &test)
{
    QDir(dir.path()).mkdir(u"source"_s);
    const QString folder = dir.filePath(u"source"_s);
    writeFile(folder + u"/флаг.jpg"_s, picture("JPEG", Qt::red));
    writeFile(folder + u"/карта.bmp"_s, picture("BMP", Qt::green));
    writeFile(folder + u"/гимн.wav"_s, waveSound);
    const QString testFile = folder + u"/"_s + Cp1251::toUnicode(test.TestName) + u".kvz"_s;
    writeFile(testFile, composeTestFile(test));
    return testFile;
}

// A test file as read back. The model is meaningful when ok is true.
struct ReadTest
{
    TestModel model;
    bool ok = false;
};

ReadTest readTest(const QString &path)
{
    ReadTest test;
    test.ok = ReadTestFile(path, test.model).isRead();
    return test;
}

// Every file under root, relative to it, so a failure shows what was made where.
QStringList filesUnder(const QString &root)
{
    QStringList files;
    // Hidden and System bring in dot files, pipes and dangling links, so leftovers of those kinds
    // fail a comparison too. Links to folders are not followed. Folders themselves are not listed,
    // so a test that must rule out an empty folder has to ask for it separately.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    // The iterator promises no order. Sorting goes by character code, so expected lists put Latin
    // before Cyrillic and capitals before small letters: "image (2).bmp" comes before "image.bmp"
    // because a blank sorts before a dot.
    files.sort();
    return files;
}

QString embedded(const QString &name, const QByteArray &data)
{
    // The name is escaped because it stands inside a quoted attribute. Both values go into one arg
    // call, so a percent sign in the name is not taken for a place marker.
    return u"<file name=\"%1\" path=\"/\" encoding=\"base64\">%2</file>"_s.arg(
        name.toHtmlEscaped(), QString::fromLatin1(data.toBase64()));
}

QString questionXml(const QString &name, const QString &text, const QString &files)
{
    // The three values are filled in by a single arg call, which keeps percent-encoded references
    // in the text intact; chained calls would search the inserted text for markers again. The text
    // sits in CDATA and needs no escaping but must not contain "]]>". The name is inserted as it
    // is, so it must be valid XML text.
    return u"<question type=\"multichoice\"><name><text>%1</text></name>"
           u"<questiontext format=\"html\"><text><![CDATA[%2]]></text>%3</questiontext>"
           u"<answer fraction=\"100\"><text>a</text></answer>"
           u"<answer fraction=\"0\"><text>b</text></answer></question>"_s.arg(name, text, files);
}

// A quiz with the single question "Q". The files argument is raw XML, which lets a test pass a
// file element that embedded would not produce.
QString moodleQuiz(const QString &files, const QString &text)
{
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><quiz>"_s +
           questionXml(u"Q"_s, text, files) + u"</quiz>"_s;
}

// A question that shows the embedded picture file, referred to by its name.
QString pictureQuestion(const QString &name, const QString &file, const QByteArray &data)
{
    // The file name goes into the reference without percent-encoding, so this suits names that
    // need none. Tests with awkward names build the reference themselves.
    return questionXml(name, u"<img src=\"@@PLUGINFILE@@/%1\">"_s.arg(file), embedded(file, data));
}

} // namespace

// Calls the export and import commands directly and judges them by exit code, standard error and
// the files they leave. Each test works in a temporary folder of its own, so the tests share no
// files and can run in any order. A slot ending in _data supplies the rows for the slot of the
// same name without that ending, which runs once per row. QVERIFY and QCOMPARE return from the
// slot on failure, so a check placed before an index or a dereference also guards it.
class TestKvzExchange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test and turns the standard locations of Qt to test folders, away
    // from the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void exportMoodleThenImport_givesBackQuestionsMarksMediaAndCriteria()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const TestModel test = geographyTest();
        const QString source = makeTestFolder(dir, test);
        const QString quiz = dir.filePath(u"география.xml"_s);
        const Run exported = exportMoodle(source, quiz);
        QCOMPARE(exported.err, QString());
        QCOMPARE(exported.exitCode, int(Kvz::Done));

        // The import names the test file after the folder. Calling the folder "География" is what
        // lets the test names be compared below.
        const QString folder = dir.filePath(u"География"_s);
        const Run imported = importQuiz(quiz, folder);
        QCOMPARE(imported.err,
                 u"kvizory-kvz: 3 questions imported, 0 skipped, 0 embedded files left out\n"_s);
        QCOMPARE(imported.exitCode, int(Kvz::Done));
        QCOMPARE(filesUnder(folder),
                 (QStringList{u"География.kvz"_s, u"гимн.wav"_s, u"карта.bmp"_s, u"флаг.jpg"_s}));

        // The original is read back from its file too, not taken from geographyTest, so whatever
        // writing and reading a test file does to the texts affects both sides alike.
        const ReadTest before = readTest(source);
        const ReadTest after = readTest(folder + u"/География.kvz"_s);
        QVERIFY(after.ok);
        QCOMPARE(after.model.TestName, before.model.TestName);
        QCOMPARE(after.model.QuestionCount, before.model.QuestionCount);
        // Questions are numbered from 1, so the loop runs up to and including QuestionCount.
        for (int i = 1; i <= before.model.QuestionCount; ++i)
            QCOMPARE(after.model.Questions[i], before.model.Questions[i]);
        QCOMPARE(after.model.criteria, before.model.criteria);

        // The JPEG and the sound must return byte for byte. The bitmap travels as PNG and is
        // turned into a bitmap again, so its pixels are compared and not its bytes.
        QCOMPARE(readFile(folder + u"/флаг.jpg"_s), picture("JPEG", Qt::red));
        QCOMPARE(readFile(folder + u"/гимн.wav"_s), waveSound);
        QCOMPARE(imageOf(readFile(folder + u"/карта.bmp"_s)), imageOf(picture("BMP", Qt::green)));
    }

    void exportGiftThenImport_givesBackQuestionsAndMarksWithoutMedia()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString source = makeTestFolder(dir, geographyTest());
        const QString quiz = dir.filePath(u"география.gift"_s);
        const Run exported = exportGift(source, quiz);
        // The three files are "гимн.wav" and "флаг.jpg" of question 1 and "карта.bmp" of question
        // 2. Leaving them out is reported, yet the export still counts as done.
        QCOMPARE(exported.err, u"kvizory-kvz: 3 media files left out: GIFT has no place for "
                               u"files\n"_s);
        QCOMPARE(exported.exitCode, int(Kvz::Done));

        // The folder has a name other than the test's, which shows that the new test file takes
        // its name from the folder. The test names are therefore not compared here.
        const QString folder = dir.filePath(u"Копия"_s);
        const Run imported = importQuiz(quiz, folder);
        QCOMPARE(imported.exitCode, int(Kvz::Done));
        QCOMPARE(filesUnder(folder), QStringList{u"Копия.kvz"_s});

        const ReadTest before = readTest(source);
        const ReadTest after = readTest(folder + u"/Копия.kvz"_s);
        QCOMPARE(after.model.QuestionCount, before.model.QuestionCount);
        for (int i = 1; i <= before.model.QuestionCount; ++i) {
            // The expected question is the original with its media names cleared: a name left in
            // place would point to a file that the import did not write.
            Vopros expected = before.model.Questions[i];
            expected.PictureFile.clear();
            expected.SoundFile.clear();
            QCOMPARE(after.model.Questions[i], expected);
        }
        QCOMPARE(after.model.criteria, before.model.criteria);
    }

    void exportMoodle_picturesBrowsersDoNotShow_travelAsPng_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("embeddedName");
        // The first four rows must change both content and extension. The JPEG row is the
        // counterpart, whose name must stay as it was.
        QTest::newRow("bitmap") << u"flag.bmp"_s << u"flag.png"_s;
        QTest::newRow("icon") << u"flag.ico"_s << u"flag.png"_s;
        QTest::newRow("metafile") << u"flag.wmf"_s << u"flag.png"_s;
        QTest::newRow("enhanced metafile") << u"flag.emf"_s << u"flag.png"_s;
        QTest::newRow("JPEG, as it is") << u"flag.jpg"_s << u"flag.jpg"_s;
    }

    void exportMoodle_picturesBrowsersDoNotShow_travelAsPng()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, embeddedName);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fixturePath = QStringLiteral(KVIZORY_MEDIA_FIXTURES "/") + fixture;
        // The fixture is copied next to the test file, because a test refers to its picture by
        // bare name.
        QVERIFY(QFile::copy(fixturePath, dir.filePath(fixture)));
        QVERIFY(writeFile(dir.filePath(u"Флаг.kvz"_s),
                          composeTestFile(testOf(u"Флаг", {question(u"Чей флаг?", {u"a"_s, u"b"_s},
                                                                    "10", {}, fixture)}))));
        const QString out = dir.filePath(u"флаг.xml"_s);
        const Run exported = exportMoodle(dir.filePath(u"Флаг.kvz"_s), out);
        QCOMPARE(exported.err, QString());
        // The quiz is parsed directly and not imported, since an import would turn the picture
        // into a bitmap and hide the name and format in which it travelled.
        const Exchange::ReadResult read = Exchange::readMoodleXml(readFile(out));
        QCOMPARE(read.questions.size(), 1);
        QVERIFY(read.questions[0].picture);
        QCOMPARE(read.questions[0].picture->name, embeddedName);
        // The expected pixels come from the application's own loader, which can draw the metafiles
        // too. Both sides are brought to RGB32, so a difference in pixel format alone does not
        // fail the comparison.
        const QImage shown = loadPicture(fixturePath).image.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(imageOf(read.questions[0].picture->data), shown);
    }

    void exportMoodle_pictureThatWillNotOpen_isSaidAndLeftOut_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reason");
        QTest::newRow("damaged metafile") << u"damaged.wmf"_s << u"рисунок повреждён"_s;
        // At four bytes a pixel such a bitmap would take 40 GB, so the refusal has to come from
        // the stated size and not from a failed attempt to draw it.
        QTest::newRow("hostile: metafile with a bitmap of 100000 x 100000")
            << u"huge-bitmap.wmf"_s << u"рисунок слишком велик"_s;
        QTest::newRow("hostile: metafile whose bitmap header sends libwmf round")
            << u"loop-bitmap.wmf"_s << u"рисунок повреждён"_s;
    }

    void exportMoodle_pictureThatWillNotOpen_isSaidAndLeftOut()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Every fixture is stored under the same name, so the start of the message is the same for
        // all rows and just the reason differs.
        QVERIFY(QFile::copy(QStringLiteral(KVIZORY_MEDIA_FIXTURES "/") + fixture,
                            dir.filePath(u"picture.wmf"_s)));
        QVERIFY(writeFile(dir.filePath(u"T.kvz"_s),
                          composeTestFile(testOf(u"T", {question(u"?", {u"a"_s, u"b"_s}, "10", {},
                                                                 u"picture.wmf")}))));
        const Run exported = exportMoodle(dir.filePath(u"T.kvz"_s), dir.filePath(u"t.xml"_s));
        // One picture that cannot be opened does not fail the export. The question is still
        // written, without a picture, as the last check shows.
        QCOMPARE(exported.exitCode, int(Kvz::Done));
        QVERIFY2(
            exported.err.startsWith(u"kvizory-kvz: Вопрос 1: picture \"picture.wmf\" left out: "_s),
            qPrintable(exported.err));
        QVERIFY2(exported.err.contains(reason), qPrintable(exported.err));
        QVERIFY(!Exchange::readMoodleXml(readFile(dir.filePath(u"t.xml"_s))).questions[0].picture);
    }

    void exportMoodle_missingMedia_isSaidAndTheRestExported()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString source = makeTestFolder(dir, geographyTest());
        // Removed after the folder is complete, so the test still names the sound but the file is
        // gone.
        QFile::remove(dir.filePath(u"source/гимн.wav"_s));
        const Run exported = exportMoodle(source, dir.filePath(u"out.xml"_s));
        QCOMPARE(exported.exitCode, int(Kvz::Done));
        QVERIFY2(exported.err.startsWith(u"kvizory-kvz: Вопрос 1: sound \"гимн.wav\" left out: "_s),
                 qPrintable(exported.err));
        // One line break means one message: the other media files raised no complaint.
        QCOMPARE(exported.err.count(u'\n'), 1);
        const QByteArray xml = readFile(dir.filePath(u"out.xml"_s));
        QVERIFY(xml.contains("name=\"флаг.jpg\""));
        // The name must be absent from the whole document, which rules out a leftover link as well
        // as an embedded file.
        QVERIFY(!xml.contains("гимн.wav"));
    }

    // The sound of question 1 is named "гимн.wav" by the test; the folder holds something else
    // under that name, or the sound under the name in other letters.
    void exportMoodle_mediaAsTheEditorFindsIt_data()
    {
        QTest::addColumn<QString>("kind");
        // What standard error says; empty: the sound is embedded.
        QTest::addColumn<QString>("err");
        const QString leftOut = u"kvizory-kvz: Вопрос 1: sound \"гимн.wav\" left out: %1\n"_s;
        QTest::newRow("the file in other letters, as a Windows folder may name it")
            << u"other letters"_s << QString();
        // The target lies one level above the test's folder and is a readable sound, so the link
        // itself is the one reason to refuse it.
        QTest::newRow("a symbolic link to a file outside the folder")
            << u"link"_s
            << leftOut.arg(u"a symbolic link, which is never followed out of the test folder"_s);
        // Opening a pipe for reading normally blocks until something opens it for writing. Nothing
        // does so here, so an exporter that simply opened the file would hang the test.
        QTest::newRow("a named pipe, never waited for")
            << u"pipe"_s << leftOut.arg(u"not a regular file"_s);
    }

    void exportMoodle_mediaAsTheEditorFindsIt()
    {
        QFETCH(QString, kind);
        QFETCH(QString, err);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString source = makeTestFolder(dir, geographyTest());
        const QString sound = dir.filePath(u"source/гимн.wav"_s);
        // The regular sound has to go first: the link and the pipe take over its path, and in the
        // first row the file in capitals must be the one candidate left.
        QVERIFY(QFile::remove(sound));
        if (kind == u"other letters"_s) {
            QVERIFY(writeFile(dir.filePath(u"source/ГИМН.WAV"_s), waveSound));
        } else if (kind == u"link"_s) {
            QVERIFY(writeFile(dir.filePath(u"secret.wav"_s), waveSound));
            QVERIFY(QFile::link(dir.filePath(u"secret.wav"_s), sound));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(sound).constData(), 0600), 0);
        }

        const Run exported = exportMoodle(source, dir.filePath(u"out.xml"_s));

        QCOMPARE(exported.exitCode, int(Kvz::Done));
        QCOMPARE(exported.err, err);
        const Exchange::ReadResult quiz =
            Exchange::readMoodleXml(readFile(dir.filePath(u"out.xml"_s)));
        // An empty expected message doubles as the statement that the sound is embedded. This
        // comparison also guards the dereference that follows.
        QCOMPARE(bool(quiz.questions[0].sound), err.isEmpty());
        if (err.isEmpty())
            QCOMPARE(quiz.questions[0].sound->data, waveSound);
    }

    void export_intoAPlainFileAsFolder_failsAndSaysWhy_data()
    {
        QTest::addColumn<bool>("gift");
        QTest::newRow("Moodle XML") << false;
        QTest::newRow("GIFT") << true;
    }

    void export_intoAPlainFileAsFolder_failsAndSaysWhy()
    {
        QFETCH(bool, gift);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString source = makeTestFolder(dir, geographyTest());
        // A plain file stands where the output path needs a folder, so the output cannot be
        // created whatever rights the user has.
        QVERIFY(writeFile(dir.filePath(u"plain"_s), "x"));
        const QString out = dir.filePath(u"plain/out"_s);
        const Run exported = gift ? exportGift(source, out) : exportMoodle(source, out);
        QCOMPARE(exported.exitCode, int(Kvz::Faulty));
        // Just the program name and the output path are fixed. The reason after them may come from
        // the system and is left open.
        QVERIFY2(exported.err.startsWith(u"kvizory-kvz: "_s + out + u": "_s),
                 qPrintable(exported.err));
    }

    void export_faultyTest_saysWhatTheEditorSays()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A question count of 0 makes the test faulty. The message expected below is the editor's
        // wording and has no "kvizory-kvz: " in front, unlike the messages of the exchange itself.
        QVERIFY(writeFile(dir.filePath(u"t.kvz"_s), scrambledLines({u"Кол_Вопросов:"_s, u"0"_s})));
        const Run exported = exportMoodle(dir.filePath(u"t.kvz"_s), dir.filePath(u"o.xml"_s));
        QCOMPARE(exported.exitCode, int(Kvz::Faulty));
        QCOMPARE(exported.err, u"Ошибка теста.Тест неисправен.\n"_s);
        QVERIFY(!QFile::exists(dir.filePath(u"o.xml"_s)));
    }

    void import_hostileEmbeddedNames_writeNothingOutsideTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << u"../x.png"_s;
        QTest::newRow("two levels up") << u"../../x.png"_s;
        // The temporary folder is not known while the rows are built, so %1 stands for its path
        // until the test fills it in.
        QTest::newRow("absolute path") << u"%1/x.png"_s;
        QTest::newRow("drive letter") << u"C:\\x.png"_s;
        QTest::newRow("subfolder") << u"a/b.png"_s;
        QTest::newRow("dot dot") << u".."_s;
    }

    void import_hostileEmbeddedNames_writeNothingOutsideTheFolder()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The import goes to "inner/Тест", so one level up is "inner" and two levels up is still
        // the temporary folder. A file that escaped by either route would therefore appear in the
        // final listing. The empty folder "a" does not show there, as folders are not listed.
        QDir(dir.path()).mkpath(u"inner/a"_s);
        // Only the row of an absolute path names the folder.
        name.replace(u"%1"_s, dir.path());
        // The reference is percent-encoded but keeps its slashes, so that it decodes to exactly
        // the embedded name. A mismatch would leave the file out for the wrong reason.
        const QString reference = QString::fromUtf8(QUrl::toPercentEncoding(name, "/"));
        const QString quiz = dir.filePath(u"inner/quiz.xml"_s);
        writeFile(quiz, moodleQuiz(embedded(name, picture("PNG", Qt::blue)),
                                   u"<img src=\"@@PLUGINFILE@@/%1\">"_s.arg(reference))
                            .toUtf8());
        const QString folder = dir.filePath(u"inner/Тест"_s);
        const Run imported = importQuiz(quiz, folder);
        // The question itself is imported; it merely loses its picture, which is counted as left
        // out.
        QCOMPARE(imported.exitCode, int(Kvz::Done));
        QVERIFY2(imported.err.endsWith(u", 1 embedded files left out\n"_s),
                 qPrintable(imported.err));
        QCOMPARE(filesUnder(dir.path()),
                 (QStringList{u"inner/quiz.xml"_s, u"inner/Тест/Тест.kvz"_s}));
    }

    // A character that code page 1251 cannot hold becomes "_", one above U+FFFF too.
    void import_embeddedNameWithAnEmoji_isStoredUnderItsSafeSpelling()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The emoji takes two UTF-16 units. Replacing unit by unit would give "флаг__", while the
        // expected name has a single "_". The extension changes because the PNG is stored as a
        // bitmap.
        const QString name = u"флаг😀.png"_s;
        const QString quiz = dir.filePath(u"quiz.xml"_s);
        writeFile(quiz, moodleQuiz(embedded(name, picture("PNG", Qt::blue)),
                                   u"<img src=\"@@PLUGINFILE@@/%1\">"_s.arg(
                                       QString::fromUtf8(QUrl::toPercentEncoding(name))))
                            .toUtf8());
        const Run imported = importQuiz(quiz, dir.filePath(u"Тест"_s));
        QCOMPARE(imported.exitCode, int(Kvz::Done));
        const ReadTest test = readTest(dir.filePath(u"Тест/Тест.kvz"_s));
        QVERIFY(test.ok);
        QCOMPARE(Cp1251::toUnicode(test.model.Questions.at(1).PictureFile), u"флаг_.bmp"_s);
        QCOMPARE(filesUnder(dir.filePath(u"Тест"_s)), (QStringList{u"Тест.kvz"_s, u"флаг_.bmp"_s}));
    }

    void import_nameWithNul_isNoQuizAndMakesNoFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString quiz = dir.filePath(u"quiz.xml"_s);
        // XML does not allow a reference to character 0, so the document is malformed as a whole.
        // That is why the result is BadUsage and not an import with one file left out.
        writeFile(quiz, moodleQuiz(u"<file name=\"x&#0;.png\" path=\"/\" encoding=\"base64\">"
                                   u"AAAA</file>"_s,
                                   u"<img src=\"@@PLUGINFILE@@/x%00.png\">"_s)
                            .toUtf8());
        const Run imported = importQuiz(quiz, dir.filePath(u"Тест"_s));
        QCOMPARE(imported.exitCode, int(Kvz::BadUsage));
        QCOMPARE(filesUnder(dir.path()), QStringList{u"quiz.xml"_s});
    }

    void import_intoASymbolicLink_followsItNot()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkdir(u"elsewhere"_s);
        // The link bears the name of the folder to be made and leads to an existing, empty folder.
        // The import must treat the name as taken, and the last check shows that nothing was
        // written through the link.
        QVERIFY(QFile::link(dir.filePath(u"elsewhere"_s), dir.filePath(u"Тест"_s)));
        const QString quiz = dir.filePath(u"quiz.xml"_s);
        writeFile(quiz, moodleQuiz({}, u"?"_s).toUtf8());
        const Run imported = importQuiz(quiz, dir.filePath(u"Тест"_s));
        QCOMPARE(imported.exitCode, int(Kvz::Faulty));
        QCOMPARE(imported.err, u"Не могу создать папку \"Тест\". Она уже существует.\n"_s);
        QCOMPARE(filesUnder(dir.filePath(u"elsewhere"_s)), QStringList());
    }

    void import_sameNameOtherPictures_keepsEachUnderItsOwnName()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray red = picture("PNG", Qt::red);
        const QByteArray blue = picture("PNG", Qt::blue);
        QString questions;
        // The same name comes with red, blue and red again. The first becomes "image.bmp", the
        // second differs and becomes "image (2).bmp", and the third equals the first and shares
        // its file, so three questions need two pictures.
        const QByteArray pictures[] = {red, blue, red};
        for (const QByteArray &data : pictures)
            questions += pictureQuestion(u"Q"_s, u"image.png"_s, data);
        const QString quiz = dir.filePath(u"quiz.xml"_s);
        writeFile(quiz, (u"<quiz>"_s + questions + u"</quiz>"_s).toUtf8());
        const QString folder = dir.filePath(u"Тест"_s);
        QCOMPARE(importQuiz(quiz, folder).exitCode, int(Kvz::Done));
        QCOMPARE(filesUnder(folder),
                 (QStringList{u"image (2).bmp"_s, u"image.bmp"_s, u"Тест.kvz"_s}));
        const ReadTest test = readTest(folder + u"/Тест.kvz"_s);
        // The model holds names as code page 1251 bytes. These are plain ASCII and can be compared
        // without conversion.
        QCOMPARE(test.model.Questions[1].PictureFile, std::string("image.bmp"));
        QCOMPARE(test.model.Questions[2].PictureFile, std::string("image (2).bmp"));
        QCOMPARE(test.model.Questions[3].PictureFile, std::string("image.bmp"));
        QCOMPARE(imageOf(readFile(folder + u"/image (2).bmp"_s)), imageOf(blue));
    }

    void import_largePictures_areScaledDownToTheLongestSideAPrintNeeds_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("written");
        // The longer side is brought to 1600 and the other follows in proportion: 4000 x 2000
        // shrinks by 0.4 to 1600 x 800.
        QTest::newRow("wide") << QSize(4000, 2000) << QSize(1600, 800);
        // The height decides here: 900 * 1600 / 2700 = 533.3, which becomes 533.
        QTest::newRow("tall") << QSize(900, 2700) << QSize(533, 1600);
        // The height would come to 2 * 1600 / 8000 = 0.4 and round to nothing, so it is held at 1;
        // a picture of height 0 could not be written.
        QTest::newRow("a thread keeps a pixel") << QSize(8000, 2) << QSize(1600, 1);
        QTest::newRow("as large as needed, as it is") << QSize(1600, 1200) << QSize(1600, 1200);
    }

    void import_largePictures_areScaledDownToTheLongestSideAPrintNeeds()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, written);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage image(size, QImage::Format_ARGB32);
        // Blue with an alpha of 0. If the alpha were simply dropped, the bitmap would turn out
        // blue, so the white pixel expected below shows that the picture was laid on a white
        // ground.
        image.fill(QColor(0, 0, 255, 0));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "PNG"));
        const QString quiz = dir.filePath(u"quiz.xml"_s);
        writeFile(quiz,
                  moodleQuiz(embedded(u"big.png"_s, png), u"<img src=\"@@PLUGINFILE@@/big.png\">"_s)
                      .toUtf8());
        const QString folder = dir.filePath(u"Тест"_s);
        QCOMPARE(importQuiz(quiz, folder).exitCode, int(Kvz::Done));
        const QImage bitmap = QImage::fromData(readFile(folder + u"/big.bmp"_s), "BMP");
        QCOMPARE(bitmap.size(), written);
        // Transparency is shown on white, as before scaling.
        QCOMPARE(bitmap.pixelColor(0, 0), QColor(Qt::white));
    }

    void import_embeddedNameLongerThanAFileSystemTakes_isShortenedKeepingItsExtension()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The letter takes two bytes in UTF-8, so the name is 130 * 2 + 4 = 264 bytes long, beyond
        // the 255 bytes that common Linux file systems allow.
        const QString longName = u"я"_s.repeated(130) + u".png"_s;
        const QString quiz = dir.filePath(u"quiz.xml"_s);
        writeFile(quiz, (u"<quiz>"_s + pictureQuestion(u"Q"_s, longName, picture("PNG", Qt::red)) +
                         u"</quiz>"_s)
                            .toUtf8());
        const QString folder = dir.filePath(u"Тест"_s);
        const Run imported = importQuiz(quiz, folder);
        QCOMPARE(imported.err,
                 u"kvizory-kvz: 1 questions imported, 0 skipped, 0 embedded files left out\n"_s);
        // 125 letters and the extension make 125 * 2 + 4 = 254 bytes; one more letter would make
        // 256. The cut falls between letters and before the extension, and the test must refer to
        // the file by this same shortened name.
        const QString shortened = u"я"_s.repeated(125) + u".bmp"_s;
        QCOMPARE(filesUnder(folder), (QStringList{u"Тест.kvz"_s, shortened}));
        QCOMPARE(readTest(folder + u"/Тест.kvz"_s).model.Questions[1].PictureFile,
                 Cp1251::fromUnicode(shortened));
    }

    void import_pictureThatWillNotConvert_isLeftOutOfEveryQuestionShowingIt()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString questions;
        // Both questions embed the same name with the same bytes, which are no picture.
        for (const QString &name : {u"A"_s, u"B"_s})
            questions += pictureQuestion(name, u"broken.png"_s, "no picture");
        const QString quiz = dir.filePath(u"quiz.xml"_s);
        writeFile(quiz, (u"<quiz>"_s + questions + u"</quiz>"_s).toUtf8());
        const QString folder = dir.filePath(u"Тест"_s);
        const Run imported = importQuiz(quiz, folder);
        QCOMPARE(imported.exitCode, int(Kvz::Done));
        QVERIFY2(imported.err.startsWith(u"kvizory-kvz: A: file \"broken.png\" left out: "_s),
                 qPrintable(imported.err));
        // The file counts once although two questions show it, and the message names the first of
        // them, "A". Both questions are still imported, and the checks below show that neither
        // keeps a name without a file.
        QVERIFY2(imported.err.endsWith(u"kvizory-kvz: 2 questions imported, 0 skipped, 1 embedded "
                                       u"files left out\n"_s),
                 qPrintable(imported.err));
        QCOMPARE(filesUnder(folder), QStringList{u"Тест.kvz"_s});
        const ReadTest test = readTest(folder + u"/Тест.kvz"_s);
        QCOMPARE(test.model.Questions[1].PictureFile, std::string());
        QCOMPARE(test.model.Questions[2].PictureFile, std::string());
    }

    void import_handWrittenBank_countsWhatStaysOut()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(u"География"_s);
        const Run imported =
            importQuiz(QStringLiteral(EXCHANGE_DATA_DIR "/moodle-sample.xml"), folder);
        QCOMPARE(imported.exitCode, int(Kvz::Done));
        // The numbers belong to the sample file: a question or embedded file added there changes
        // them, and the listing and question numbers below with them.
        QVERIFY2(imported.err.endsWith(u"kvizory-kvz: 4 questions imported, 8 skipped, 3 embedded "
                                       u"files left out\n"_s),
                 qPrintable(imported.err));
        QVERIFY(imported.err.contains(
            u"kvizory-kvz: skipped \"Шесть вариантов\": 6 options; a test question has 2 to 5\n"_s));
        QCOMPARE(filesUnder(folder),
                 (QStringList{u"anthem.wav"_s, u"flag.bmp"_s, u"География.kvz"_s, u"карта.bmp"_s}));
        const ReadTest test = readTest(folder + u"/География.kvz"_s);
        QCOMPARE(test.model.QuestionCount, 4);
        // The text must arrive as plain characters, with its "<", "&" and ">" kept and not read as
        // markup.
        QCOMPARE(Cp1251::toUnicode(test.model.Questions[4].QuestionText),
                 u"Верно ли: 2 < 3 & 3 > 1?"_s);
        QCOMPARE(imageOf(readFile(folder + u"/flag.bmp"_s)).pixelColor(1, 1), QColor(Qt::red));
    }

    void import_whatATestCannotHold_isRefusedOrSaid_data()
    {
        QTest::addColumn<QString>("gift");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QStringList>("options");
        // A final "#" marks a correct option in the test file, as in "Java#". A wrong option "C#"
        // would therefore read as correct, and the added blank turns it into "C# ". The doubled
        // backslash is C++ spelling; the quiz contains "\#", which is GIFT for a literal "#".
        QTest::newRow("a wrong option ending with the mark keeps a blank")
            << u"::Q::Язык?{=Java ~C\\#}"_s << u"Q: option 2 ends with \"#\", a blank is added"_s
            << QStringList{u"Java#"_s, u"C# "_s};
        // Here the option is correct, so the mark is added after its own "#", giving "C##". The
        // wrong option "Java" stays bare.
        QTest::newRow("a correct option ending with the mark keeps it")
            << u"::Q::Язык?{~Java =C\\#}"_s << QString() << QStringList{u"Java"_s, u"C##"_s};
        QTest::newRow("letters beyond code page 1251")
            << u"::Q::?{=日本 ~b}"_s << QString() << QStringList{u"??#"_s, u"b"_s};
        // An empty list of options stands for a skipped question. The test file has keys that end
        // with a colon, such as "Кол_Вопросов:", so an option spelled like one could not be told
        // from a key when the file is read back.
        QTest::newRow("an option that reads as a key")
            << u"::Q::?{=a ~Время\\:}"_s
            << u"skipped \"Q\": option 2 reads as a key of the test file"_s << QStringList();
        QTest::newRow("a text that reads as a key")
            << u"::Q::Ответы\\:{=a ~b}"_s
            << u"skipped \"Q\": its text reads as a key of the test file"_s << QStringList();
        QTest::newRow("partial credit in a one-answer question comes in unmarked")
            << u"::Q::Лучший?{~a ~%50%b =c}"_s
            << u"Q: option 2 earns 50 % of a one-answer question and comes in unmarked"_s
            << QStringList{u"a"_s, u"b"_s, u"c#"_s};
        QTest::newRow("an unclosed brace is said with the question's name")
            << u"::Q::Сколько? {=1 ~2"_s << u"skipped \"Q\": its \"{\" is not closed"_s
            << QStringList();
    }

    void import_whatATestCannotHold_isRefusedOrSaid()
    {
        QFETCH(QString, gift);
        QFETCH(QString, said);
        QFETCH(QStringList, options);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString quiz = dir.filePath(u"quiz.gift"_s);
        // A second, plain question follows each row's text, so something is left to import when
        // the first is skipped. It also shows that the reader picks up again after the blank line,
        // even behind an unclosed brace.
        writeFile(quiz, (gift + u"\n\n::R::r{=1 ~2}"_s).toUtf8());
        const QString folder = dir.filePath(u"Тест"_s);
        const Run imported = importQuiz(quiz, folder);
        QCOMPARE(imported.exitCode, int(Kvz::Done));
        if (!said.isEmpty())
            QVERIFY2(imported.err.contains(u"kvizory-kvz: "_s + said + u'\n'),
                     qPrintable(imported.err));
        const ReadTest test = readTest(folder + u"/Тест.kvz"_s);
        // A skipped first question leaves just "R", so the count is 1; otherwise it is 2.
        QCOMPARE(test.model.QuestionCount, options.isEmpty() ? 1 : 2);
        QStringList read;
        // With no options expected, question 1 is "R" and its answers must not be collected, hence
        // the condition in the loop. Unused places are empty and are passed over.
        for (int place = 1; place <= Vopros::PlaceCount && !options.isEmpty(); ++place) {
            if (!test.model.Questions[1].answer(place).empty())
                read.append(Cp1251::toUnicode(test.model.Questions[1].answer(place)));
        }
        QCOMPARE(read, options);
    }

    void import_refusals_makeNoFolder_data()
    {
        QTest::addColumn<QString>("quiz");
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("nothing to import") << u"::Q::Земля круглая.{T}"_s << u"Тест"_s
                                           << int(Kvz::BadUsage) << u"no question to import"_s;
        QTest::newRow("no quiz") << u"<html></html>"_s << u"Тест"_s << int(Kvz::BadUsage)
                                 << u"<html> where a Moodle quiz has <quiz>"_s;
        // Windows does not allow "?" in a file name, though Linux does. The name is refused here
        // as well, so that a test folder can be taken to Windows.
        QTest::newRow("a folder name Windows refuses")
            << u"::Q::?{=a ~b}"_s << u"Тест?"_s << int(Kvz::BadUsage)
            << u"Непредвиденная ошибка. Невозможно создать папку с таким именем."_s;
    }

    void import_refusals_makeNoFolder()
    {
        QFETCH(QString, quiz);
        QFETCH(QString, folderName);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The file has no extension, so GIFT and XML have to be told apart by content.
        writeFile(dir.filePath(u"quiz"_s), quiz.toUtf8());
        const Run imported = importQuiz(dir.filePath(u"quiz"_s), dir.filePath(folderName));
        QCOMPARE(imported.exitCode, exitCode);
        QVERIFY2(imported.err.contains(said), qPrintable(imported.err));
        QCOMPARE(filesUnder(dir.path()), QStringList{u"quiz"_s});
        // The listing above shows files and would miss an empty folder, so the folder is checked
        // by itself.
        QVERIFY(!QFileInfo::exists(dir.filePath(folderName)));
    }

    void import_inputThatIsNoRegularFile_isRefused_data()
    {
        QTest::addColumn<QString>("quiz");
        // Reading to the end would not finish here, so the kind of file has to be settled before
        // its content is read.
        QTest::newRow("endless device") << u"/dev/zero"_s;
        QTest::newRow("kernel file stating no size") << u"/proc/self/pagemap"_s;
        QTest::newRow("folder") << u"."_s;
        QTest::newRow("missing file") << u"missing.xml"_s;
    }

    void import_inputThatIsNoRegularFile_isRefused()
    {
        QFETCH(QString, quiz);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The device and kernel paths are used as they stand; the other rows are placed in the
        // temporary folder, where "." is that folder itself and "missing.xml" does not exist.
        const QString input = quiz.startsWith(u'/') ? quiz : dir.filePath(quiz);
        const Run imported = importQuiz(input, dir.filePath(u"Тест"_s));
        QCOMPARE(imported.exitCode, int(Kvz::BadUsage));
        QVERIFY2(imported.err.startsWith(u"kvizory-kvz: "_s + input + u": "_s),
                 qPrintable(imported.err));
        QCOMPARE(imported.err.count(u'\n'), 1);
        QVERIFY(!QFileInfo::exists(dir.filePath(u"Тест"_s)));
    }

    void import_writeFailing_leavesNoFolderBehind()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString quiz = dir.filePath(u"quiz.xml"_s);
        QByteArray big(64 * 1024, 'x');
        // The quiz is larger than the limit itself, so it has to be written before the limit is
        // set.
        writeFile(quiz, moodleQuiz(embedded(u"big.wav"_s, big),
                                   u"<a href=\"@@PLUGINFILE@@/big.wav\">s</a>"_s)
                            .toUtf8());
        const QString folder = dir.filePath(u"Тест"_s);
        Run imported;
        {
            // The limit object lives within these braces, around the import alone. The 64 KiB
            // sound cannot fit into 4096 bytes, so writing fails after the folder has been made.
            FileSizeLimit limit(4096);
            QVERIFY(limit.isSet());
            imported = importQuiz(quiz, folder);
        }
        QCOMPARE(imported.exitCode, int(Kvz::Faulty));
        // The message names the file that failed. The folder must then be gone along with whatever
        // had been written into it, so that a second attempt does not find its name taken.
        QVERIFY2(imported.err.contains(folder + u"/big.wav: "_s), qPrintable(imported.err));
        QVERIFY(!QFileInfo::exists(folder));
    }
};

// Supplies main, which creates the application object and runs the test slots. The moc file is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestKvzExchange)
#include "tst_kvzexchange.moc"
