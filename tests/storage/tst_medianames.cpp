/*
 * Tests how an attached sound or picture gets its name and its place in the test folder, and when
 * its file may be deleted. The naming rules are checked on text and on small models built by
 * testOf(); planning, lookup and deletion work on real files in a temporary folder. Names in the
 * model are CP1251 bytes while paths are QString, so the tests convert between the two. Names that
 * differ only in letter case count as one name in the search for other uses, and a file that
 * another use still names must be neither replaced by other content nor deleted.
 */
#include "faultyfileservices.h"
#include "filebytes.h"
#include "platform/cp1251.h"
#include "storage/mediafolder.h"
#include "storage/medianames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

// Gives a name the bytes in which the model holds it; UTF-8 bytes would not match for Cyrillic
// letters.
std::string cp(const QString &text)
{
    return Cp1251::fromUnicode(text);
}

// "s:name" gives the question a sound, "p:name" a picture; questions are separated by "|".
TestModel testOf(const QString &uses)
{
    // Questions are numbered from 1, so element 0 is only a filler. "s:a.wav|" splits into two
    // parts and gives three elements and a QuestionCount of 2, where question 2 names nothing.
    TestModel model;
    const QStringList questions = uses.split(u'|');
    model.Questions.resize(questions.size() + 1);
    model.QuestionCount = static_cast<std::uint16_t>(questions.size());
    for (qsizetype i = 0; i < questions.size(); ++i) {
        for (const QString &use : questions[i].split(u',', Qt::SkipEmptyParts)) {
            // mediaName() returns a reference to the field of the given kind, so the assignment
            // fills the question itself. A prefix other than "s:" counts as a picture, and mid(2)
            // cuts the prefix off: "s:a.wav" stores "a.wav".
            Vopros &question = model.Questions[static_cast<std::size_t>(i + 1)];
            mediaName(question, use.startsWith(u"s:") ? MediaKind::Sound : MediaKind::Picture) =
                cp(use.mid(2));
        }
    }
    return model;
}

} // namespace

// Each row starts with an empty test folder one level below a new temporary folder. The upper
// level is free for files that lie outside the test folder, such as the ones to be attached or the
// ones that must survive a deletion.
class TestMediaNames : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString testDir() const { return m_dir->filePath(u"Тест"_s); }
    QString inTest(const QString &name) const { return QDir(testDir()).filePath(name); }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(m_dir->path()).mkdir(u"Тест"_s));
    }

    void cleanup() { m_dir.reset(); }

    // The name is the last part of the path; characters that CP1251 lacks or that Windows forbids
    // in file names become "_", one for one. Characters are counted, not UTF-16 units: the emoji
    // takes two units but gives a single "_".
    void safeName_data()
    {
        QTest::addColumn<QString>("chosenPath");
        QTest::addColumn<QString>("safeName");
        QTest::newRow("nominal: cyrillic name")
            << u"/home/учитель/Звуки/гром.wav"_s << u"гром.wav"_s;
        QTest::newRow("nominal: blanks, yo, numero sign")
            << u"/tmp/Ёж № 2.jpg"_s << u"Ёж № 2.jpg"_s;
        QTest::newRow("greek letter") << u"/tmp/λ-волна.wav"_s << u"_-волна.wav"_s;
        QTest::newRow("emoji is one character") << u"/tmp/кот😀.jpg"_s << u"кот_.jpg"_s;
        QTest::newRow("colon") << u"/tmp/10:15.wav"_s << u"10_15.wav"_s;
        QTest::newRow("backslash in a Linux name") << u"/tmp/a\\b.bmp"_s << u"a_b.bmp"_s;
        QTest::newRow("question mark and star") << u"/tmp/что?*.wav"_s << u"что__.wav"_s;
        QTest::newRow("quotes, angles and bar") << u"/tmp/\"a\"<b>|c.ico"_s << u"_a__b__c.ico"_s;
        QTest::newRow("control character") << u"/tmp/a\tb.wav"_s << u"a_b.wav"_s;
    }

    void safeName()
    {
        QFETCH(QString, chosenPath);
        QFETCH(QString, safeName);
        QCOMPARE(safeMediaName(chosenPath), safeName);
        // The result must also fit CP1251, since that is how the model stores it.
        QVERIFY(Cp1251::canEncode(safeMediaName(chosenPath)));
    }

    // The number goes before the last dot, so "гроза.лето.jpg" with 3 becomes "гроза.лето
    // (3).jpg". A dot at the very start opens no extension, so ".wav" gets its number at the end.
    void numberedName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("numbered");
        QTest::newRow("with an extension") << u"гром.wav"_s << 2 << u"гром (2).wav"_s;
        QTest::newRow("two dots") << u"гроза.лето.jpg"_s << 3 << u"гроза.лето (3).jpg"_s;
        QTest::newRow("no extension") << u"гром"_s << 2 << u"гром (2)"_s;
        QTest::newRow("only an extension") << u".wav"_s << 2 << u".wav (2)"_s;
    }

    void numberedName()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        QFETCH(QString, numbered);
        QCOMPARE(numberedMediaName(name, number), numbered);
    }

    // The question and the kind passed in mark the one field that does not count. With
    // "s:a.bmp,p:a.bmp", asking for question 1's sound still finds the name in that question's
    // picture. Letter case is ignored, so "Кот.JPG" and "кот.jpg" are one name.
    void namedElsewhere_data()
    {
        QTest::addColumn<QString>("uses");
        QTest::addColumn<int>("question");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("only this question's sound")
            << u"s:a.wav|"_s << 1 << true << u"a.wav"_s << false;
        QTest::newRow("another question's sound")
            << u"s:a.wav|s:a.wav"_s << 2 << true << u"a.wav"_s << true;
        QTest::newRow("another question's picture")
            << u"p:a.bmp|s:x.wav"_s << 2 << false << u"a.bmp"_s << true;
        QTest::newRow("the same question's other field")
            << u"s:a.bmp,p:a.bmp"_s << 1 << true << u"a.bmp"_s << true;
        QTest::newRow("another spelling of the letters' case")
            << u"p:Кот.JPG|p:кот.jpg"_s << 2 << false << u"кот.jpg"_s << true;
        QTest::newRow("a different name")
            << u"s:a.wav|s:b.wav"_s << 2 << true << u"b.wav"_s << false;
        QTest::newRow("nobody") << u"|"_s << 1 << true << u"a.wav"_s << false;
    }

    void namedElsewhere()
    {
        QFETCH(QString, uses);
        QFETCH(int, question);
        QFETCH(bool, sound);
        QFETCH(QString, name);
        QFETCH(bool, elsewhere);
        const TestModel model = testOf(uses);
        QCOMPARE(isNamedElsewhere(model, static_cast<std::uint16_t>(question),
                                  sound ? MediaKind::Sound : MediaKind::Picture, cp(name)),
                 elsewhere);
    }

    void namedElsewhere_countsOnlyTheTestsQuestions()
    {
        TestModel model = testOf(u"s:a.wav"_s);
        // Element 0 is never a question, nor is an element past the count.
        model.Questions[0].SoundFile = "b.wav";
        // QuestionCount stays 1, so element 2 exists in the vector but is no question. A search
        // that ran to the vector's size would find "b.wav" there and fail the test.
        model.Questions.resize(3);
        model.Questions[2].SoundFile = "b.wav";
        QVERIFY(!isNamedElsewhere(model, 1, MediaKind::Sound, "b.wav"));
        QVERIFY(!isNamedElsewhere(TestModel{}, 1, MediaKind::Sound, "b.wav"));
    }

    // The name is wanted for question 2's sound. In "s:гром.wav|s:x.wav|s:гром (2).wav" questions
    // 1 and 3 hold the first two candidates, so with other content the result is "гром (3).wav". A
    // used name is shared only when its file has the same content, and then in the spelling the
    // model already has: "Гром.WAV", not "гром.wav".
    void chooseName_data()
    {
        QTest::addColumn<QString>("uses");
        QTest::addColumn<QString>("sameContent");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("nobody else names it") << u"s:x.wav|"_s << u""_s << u"гром.wav"_s;
        // Here question 2 itself has the name. That field is the one being replaced, so it blocks
        // nothing.
        QTest::newRow("this question's old name does not count")
            << u"|s:гром.wav"_s << u""_s << u"гром.wav"_s;
        QTest::newRow("another question, same content")
            << u"s:гром.wav|"_s << u"гром.wav"_s << u"гром.wav"_s;
        QTest::newRow("another question, other content")
            << u"s:гром.wav|"_s << u""_s << u"гром (2).wav"_s;
        QTest::newRow("the numbered name is taken too")
            << u"s:гром.wav|s:x.wav|s:гром (2).wav"_s << u""_s << u"гром (3).wav"_s;
        QTest::newRow("the numbered name holds the same content")
            << u"s:гром.wav|s:x.wav|s:гром (2).wav"_s << u"гром (2).wav"_s << u"гром (2).wav"_s;
        QTest::newRow("another spelling, same content: that spelling is shared")
            << u"s:Гром.WAV|"_s << u"Гром.WAV"_s << u"Гром.WAV"_s;
        QTest::newRow("another spelling, other content")
            << u"s:Гром.WAV|"_s << u""_s << u"гром (2).wav"_s;
        QTest::newRow("used as a picture with other content")
            << u"p:гром.wav|"_s << u""_s << u"гром (2).wav"_s;
    }

    void chooseName()
    {
        QFETCH(QString, uses);
        QFETCH(QString, sameContent);
        QFETCH(QString, chosen);
        // The chosen file goes to question 2 as its sound.
        const TestModel model = testOf(uses);
        // The last argument answers whether the file of a used name has the same content as the
        // chosen file. The lambda takes the place of a comparison on the disk, so this test needs
        // no files. It compares CP1251 bytes exactly, letter case included.
        const std::string name =
            chooseMediaName(model, 2, MediaKind::Sound, u"гром.wav"_s,
                            [&](const std::string &used) { return used == cp(sameContent); });
        QCOMPARE(Cp1251::toUnicode(name), chosen);
    }

    // Question 1's sound is a file of the test folder; question 2 attaches a file of another
    // folder whose name is that one, maybe in other letters.
    void plan_aNameAnotherUseHas_isSharedOnlyWithTheSameContent_data()
    {
        QTest::addColumn<QString>("inFolder");
        QTest::addColumn<QString>("usedName");
        QTest::addColumn<QString>("chosenName");
        QTest::addColumn<QByteArray>("chosenContent");
        QTest::addColumn<QString>("plannedName");
        QTest::addColumn<QString>("copyName");
        QTest::newRow("other content: a name of its own")
            << u"гром.wav"_s << u"гром.wav"_s << u"гром.wav"_s << QByteArray("second thunder")
            << u"гром (2).wav"_s << u"гром (2).wav"_s;
        QTest::newRow("equal content: one copy")
            << u"гром.wav"_s << u"гром.wav"_s << u"гром.wav"_s << QByteArray("first thunder")
            << u"гром.wav"_s << u"гром.wav"_s;
        // Question 1 says "РИС1.WAV", the disk has "рис1.wav" and the chosen file is "Рис1.wav".
        // The plan keeps the model's spelling as the name but directs the copy onto the file that
        // this name finds. A second file differing only in case could make later lookups
        // ambiguous.
        QTest::newRow("equal content named in other letters: over the file the name finds")
            << u"рис1.wav"_s << u"РИС1.WAV"_s << u"Рис1.wav"_s << QByteArray("first thunder")
            << u"РИС1.WAV"_s << u"рис1.wav"_s;
    }

    void plan_aNameAnotherUseHas_isSharedOnlyWithTheSameContent()
    {
        QFETCH(QString, inFolder);
        QFETCH(QString, usedName);
        QFETCH(QString, chosenName);
        QFETCH(QByteArray, chosenContent);
        QFETCH(QString, plannedName);
        QFETCH(QString, copyName);
        // The trailing bar adds question 2, still without media, which is the one that receives
        // the file.
        TestModel model = testOf(u"s:%1|"_s.arg(usedName));
        model.TestDir = testDir();
        QVERIFY(writeFile(inTest(inFolder), "first thunder"));
        QVERIFY(QDir(m_dir->path()).mkdir(u"другая"_s));
        // The chosen file lies in a sibling folder, so it can have the same name as a file of the
        // test folder without being that file.
        const QString chosen = m_dir->filePath(u"другая/"_s + chosenName);
        QVERIFY(writeFile(chosen, chosenContent));

        const MediaAttachment plan = planMediaAttachment(model, 2, MediaKind::Sound, chosen);

        QCOMPARE(Cp1251::toUnicode(plan.name), plannedName);
        QCOMPARE(plan.copyPath, inTest(copyName));
    }

    // The chosen file is the one question 1 already names. Its content equals itself, so the name
    // is shared and no "кот (2).jpg" appears; the copy path is then the chosen path itself.
    void plan_choosingTheFileInTheTestFolder_keepsItsName()
    {
        TestModel model = testOf(u"p:кот.jpg|"_s);
        model.TestDir = testDir();
        QVERIFY(writeFile(inTest(u"кот.jpg"_s), "a cat"));
        const MediaAttachment plan =
            planMediaAttachment(model, 2, MediaKind::Picture, inTest(u"кот.jpg"_s));
        QCOMPARE(plan.name, cp(u"кот.jpg"_s));
        QCOMPARE(plan.copyPath, inTest(u"кот.jpg"_s));
    }

    // A name typed past the sound filter can be the test file's own, in any letter case.
    void plan_fileNamedLikeTheTestFile_neverGoesOverIt_data()
    {
        QTest::addColumn<QString>("chosenName");
        QTest::addColumn<QString>("planned");
        QTest::newRow("the same name") << u"Дроби.kvz"_s << u"Дроби (2).kvz"_s;
        QTest::newRow("in other letters") << u"ДРОБИ.KVZ"_s << u"ДРОБИ (2).KVZ"_s;
    }

    void plan_fileNamedLikeTheTestFile_neverGoesOverIt()
    {
        QFETCH(QString, chosenName);
        QFETCH(QString, planned);
        // No question names a file here, so the number in the planned name can come only from the
        // clash with model.TestFile. The chosen spelling survives the numbering: "ДРОБИ.KVZ" gives
        // "ДРОБИ (2).KVZ".
        TestModel model = testOf(u"s:|"_s);
        model.TestDir = testDir();
        model.TestFile = inTest(u"Дроби.kvz"_s);
        QVERIFY(writeFile(model.TestFile, "the whole test"));
        QVERIFY(QDir(m_dir->path()).mkdir(u"другая"_s));
        const QString chosen = m_dir->filePath(u"другая/"_s + chosenName);
        QVERIFY(writeFile(chosen, "a sound"));

        const MediaAttachment plan = planMediaAttachment(model, 1, MediaKind::Sound, chosen);

        QCOMPARE(Cp1251::toUnicode(plan.name), planned);
        QCOMPARE(plan.copyPath, inTest(planned));
    }

    // An exact match wins; failing that, a single file that differs only in letter case is taken.
    // With "рис1.bmp" and "РИС1.bmp" on the disk, "Рис1.bmp" could mean either and finds nothing,
    // while "РИС1.bmp" finds its own file. The rows with two such files need a file system that
    // tells letter case apart.
    void mediaFilePath_findsANameInOtherLettersWhenItIsTheOnlyOne_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("name");
        // The file that the name finds; empty: none.
        QTest::addColumn<QString>("found");
        QTest::newRow("exact name") << QStringList{u"рис1.bmp"_s} << u"рис1.bmp"_s << u"рис1.bmp"_s;
        QTest::newRow("extension in capitals, as Windows names it")
            << QStringList{u"рис1.bmp"_s} << u"рис1.BMP"_s << u"рис1.bmp"_s;
        QTest::newRow("cyrillic letters in other case")
            << QStringList{u"Рис1.bmp"_s} << u"рИС1.bmp"_s << u"Рис1.bmp"_s;
        QTest::newRow("yo in other case") << QStringList{u"ёж.wav"_s} << u"ЁЖ.wav"_s << u"ёж.wav"_s;
        QTest::newRow("two files that differ only in case: missing")
            << QStringList{u"рис1.bmp"_s, u"РИС1.bmp"_s} << u"Рис1.bmp"_s << QString();
        QTest::newRow("two files that differ only in case, one of them exact")
            << QStringList{u"рис1.bmp"_s, u"РИС1.bmp"_s} << u"РИС1.bmp"_s << u"РИС1.bmp"_s;
        QTest::newRow("no file of the name in any case")
            << QStringList{u"рис1.bmp"_s} << u"рис2.bmp"_s << QString();
        QTest::newRow("a symbolic link in other case is never followed")
            << QStringList{u"гром.wav"_s, u"ссылка.wav->гром.wav"_s} << u"ССЫЛКА.wav"_s
            << QString();
    }

    void mediaFilePath_findsANameInOtherLettersWhenItIsTheOnlyOne()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, name);
        QFETCH(QString, found);
        for (const QString &file : files) {
            // Two parts around "->" mean a symbolic link, named by the first part and pointing to
            // the second. One part means a regular file, whose content is its own name.
            const QStringList link = file.split(u"->"_s);
            if (link.size() == 2)
                QVERIFY(QFile::link(inTest(link[1]), inTest(link[0])));
            else
                QVERIFY(writeFile(inTest(file), file.toUtf8()));
        }
        // Existence is checked in each row, the path only where a file is found: this test does
        // not settle what path a missing name gives.
        QCOMPARE(mediaFileExists(testDir(), cp(name)), !found.isEmpty());
        if (!found.isEmpty())
            QCOMPARE(mediaFilePath(testDir(), cp(name)), inTest(found));
    }

    // A name that carries a path must give an empty result, so that a caller can't be led out of
    // the test folder. The backslash counts as a separator here even though Linux allows it in a
    // file name.
    void mediaFilePath_addressesOnlyABareNameInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("addresses");
        QTest::newRow("bare name") << u"гром.wav"_s << true;
        QTest::newRow("parent folder") << u"../гром.wav"_s << false;
        QTest::newRow("windows path") << u"..\\гром.wav"_s << false;
        QTest::newRow("absolute path") << u"/etc/passwd"_s << false;
        QTest::newRow("dot dot") << u".."_s << false;
        QTest::newRow("empty") << u""_s << false;
        QTest::newRow("symbolic link") << u"ссылка.wav"_s << false;
    }

    void mediaFilePath_addressesOnlyABareNameInTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, addresses);
        QVERIFY(writeFile(inTest(u"гром.wav"_s), "thunder"));
        // The link has a live target in the same folder, so its refusal comes from being a link
        // and not from leading nowhere.
        QVERIFY(QFile::link(inTest(u"гром.wav"_s), inTest(u"ссылка.wav"_s)));
        QCOMPARE(mediaFilePath(testDir(), cp(name)).isEmpty(), !addresses);
        QCOMPARE(mediaFileExists(testDir(), cp(name)), addresses);
        if (addresses)
            QCOMPARE(mediaFilePath(testDir(), cp(name)), inTest(name));
    }

    // Each row asks to delete question 1's sound. The file goes only if it is a regular file of
    // the folder that no other field names, in whatever letter case: "s:ГРОМ.WAV|" deletes
    // "гром.wav", but "s:гром.wav|p:Гром.Wav" keeps it, because question 2's picture means the
    // same file.
    void deleteCopy_data()
    {
        QTest::addColumn<QString>("uses");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("named by this question only") << u"s:гром.wav|"_s << true;
        QTest::newRow("another question still names it") << u"s:гром.wav|s:гром.wav"_s << false;
        QTest::newRow("the question's picture names it") << u"s:гром.wav,p:гром.wav|"_s << false;
        QTest::newRow("a name that leaves the folder") << u"s:../гром.wav|"_s << false;
        QTest::newRow("a symbolic link") << u"s:ссылка.wav|"_s << false;
        QTest::newRow("a file that is gone") << u"s:нет.wav|"_s << false;
        QTest::newRow("named in other letters: the file found goes") << u"s:ГРОМ.WAV|"_s << true;
        QTest::newRow("another question names it in other letters")
            << u"s:гром.wav|p:Гром.Wav"_s << false;
    }

    void deleteCopy()
    {
        QFETCH(QString, uses);
        QFETCH(bool, deleted);
        TestModel model = testOf(uses);
        model.TestDir = testDir();
        QVERIFY(writeFile(inTest(u"гром.wav"_s), "thunder"));
        // This is the file that "../гром.wav" would hit if the name were simply joined to the
        // folder.
        QVERIFY(writeFile(m_dir->filePath(u"гром.wav"_s), "outside the test folder"));
        QVERIFY(QFile::link(inTest(u"гром.wav"_s), inTest(u"ссылка.wav"_s)));
        QtFileServices files;

        QCOMPARE(deleteMediaCopy(files, model, 1, MediaKind::Sound), deleted);

        // Also meaningful in the rows that ask for another name: a refused deletion must leave
        // "гром.wav" alone, and with it the target of the link.
        QCOMPARE(QFileInfo::exists(inTest(u"гром.wav"_s)), !deleted);
        QVERIFY(QFileInfo::exists(m_dir->filePath(u"гром.wav"_s)));
        // isSymLink() is used and not exists(), because the link dangles once "гром.wav" is
        // deleted.
        QVERIFY(QFileInfo(inTest(u"ссылка.wav"_s)).isSymLink());
        // Deleting the file leaves the name in the question; a second model built from the same
        // text supplies the value to compare with.
        QCOMPARE(model.Questions[1].SoundFile, testOf(uses).Questions[1].SoundFile);
    }

    // A test file can name itself as a question's sound or picture; removing that one leaves
    // the test file, which holds the whole test, where it is.
    void deleteCopy_neverDeletesTheTestFileItself()
    {
        // The file lies in the folder and only question 1's picture names it, so as an ordinary
        // picture it would be deleted. Its being model.TestFile is what must prevent that.
        TestModel model = testOf(u"p:Тест.kvz|"_s);
        model.TestDir = testDir();
        model.TestFile = inTest(u"Тест.kvz"_s);
        writeFile(model.TestFile, "the whole test");
        QtFileServices files;
        QVERIFY(!deleteMediaCopy(files, model, 1, MediaKind::Picture));
        QVERIFY(QFileInfo::exists(model.TestFile));
    }

    // The picture has a single use and would otherwise be deleted, but the faulty services make
    // that operation fail. The result has to be false while the file is still there, so that the
    // return value matches the disk.
    void deleteCopy_aFailingDeletionIsReported()
    {
        TestModel model = testOf(u"p:кот.jpg"_s);
        model.TestDir = testDir();
        QVERIFY(writeFile(inTest(u"кот.jpg"_s), "a cat"));
        FaultyFileServices files;
        files.failOn(FaultyFileServices::Operation::DeleteFile);
        QVERIFY(!deleteMediaCopy(files, model, 1, MediaKind::Picture));
        QVERIFY(QFileInfo::exists(inTest(u"кот.jpg"_s)));
    }
};

QTEST_GUILESS_MAIN(TestMediaNames)
#include "tst_medianames.moc"
