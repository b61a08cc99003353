/*
 * Runs whole prints through OpenDocumentWordProcessor and looks at what they leave behind: the
 * document in the folder, the arguments of the program started, and the error text. FakePrograms
 * replaces PATH, so each test decides which programs exist; its recorder scripts write their
 * arguments to files that recordedArguments reads back. init gives every test fresh folders, and
 * cleanup restores the environment. Programs run on their own after release, so checks of their
 * records poll. Pictures are checked by unpacking the stored document with odtEntries.
 */
#include "fakeprograms.h"
#include "odtentries.h"

#include "platform/opendocumentwordprocessor.h"
#include "print/printdocuments.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Empty while the script has not yet written its file, which lets callers poll it. The recorder
// ends each argument with a newline; skipping empty parts drops the piece after the last one.
QStringList recordedArguments(const QString &recordFile)
{
    QFile file(recordFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// One paragraph and a picture, handed over.
bool printSomething(OpenDocumentWordProcessor &word)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The steps run in the order a print needs them, and the first that fails ends the chain, so
    // errorString still speaks of that step when the caller reports it.
    return word.connect() && word.makeVisible() && word.addDocument() &&
           word.insertAfterSelection(u"Тест \"Дроби\".\r\r"_s) && word.collapseToEnd() &&
           word.pastePicture(picture) && word.collapseToEnd() && word.release();
}

// A photograph-like JPEG: a gradient under coloured squares, so that it compresses as one.
QByteArray photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    // Squares follow the diagonal: at 4000 × 3000, x = 970 gives y = 970 * 3000 / 4000 = 727.
    for (int x = 0; x < size.width(); x += 97)
        painter.fillRect(x, x * size.height() / size.width(), 40, 40, Qt::red);
    // The painter must be finished with the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// The one picture a document holds, with its declared type.
struct StoredPicture
{
    QByteArray bytes;
    // As the manifest declares it, not as the bytes suggest.
    QString mediaType;
};

// Looks for entries under Pictures/ and finds the type of each in the manifest. Without a picture
// both fields stay empty; with several, the last by name would win, so callers print just one.
StoredPicture onlyPicture(const QString &odt)
{
    const QMap<QString, QByteArray> entries = odtEntries(odt);
    StoredPicture stored;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        if (!entry.key().startsWith(u"Pictures/"_s))
            continue;
        stored.bytes = entry.value();
        const QString manifest = QString::fromUtf8(entries.value(u"META-INF/manifest.xml"_s));
        // The search goes back from the picture's full-path to the nearest media-type before it,
        // which relies on the manifest writing media-type first within an element. The other order
        // would yield the previous element's type.
        const qsizetype at = manifest.indexOf(u"manifest:full-path=\""_s + entry.key() + u'"');
        const qsizetype type = manifest.lastIndexOf(u"manifest:media-type=\""_s, at);
        // 21 is the length of the searched text up to and including its opening quote. For
        // image/png the closing quote lies 30 characters after type, and 30 - 21 = 9 characters
        // are taken.
        stored.mediaType = manifest.mid(type + 21, manifest.indexOf(u'"', type + 21) - type - 21);
    }
    return stored;
}

// Prints a line of text and one picture. The kind held by the variant decides between pastePicture
// and pasteJpeg, the only step that differs.
bool printPicture(OpenDocumentWordProcessor &word, const std::variant<QImage, JpegPicture> &picture)
{
    if (!(word.connect() && word.makeVisible() && word.addDocument() &&
          word.insertAfterSelection(u"Рисунок:\r"_s) && word.collapseToEnd()))
        return false;
    const bool pasted = std::holds_alternative<QImage>(picture)
                            ? word.pastePicture(std::get<QImage>(picture))
                            : word.pasteJpeg(std::get<JpegPicture>(picture));
    return pasted && word.release();
}

// Bare file names, without the folder; files with other suffixes are not counted.
QStringList documentsIn(const QString &folder)
{
    return QDir(folder).entryList({u"*.odt"_s}, QDir::Files);
}

} // namespace

// Every test takes m_temporary as its document folder or as the parent of it, and keeps the
// scripts' records there too under names that do not end in .odt, so documentsIn counts documents
// alone.
class TestOpenDocumentWordProcessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // emplace destroys the previous test's folders along with their content, so no document or
    // record carries over to the next test.
    void init()
    {
        m_oldTmp = qgetenv("TMPDIR");
        m_temporary.emplace();
        m_testFolder.emplace();
        QVERIFY(m_temporary->isValid() && m_testFolder->isValid());
        qputenv("TMPDIR", QFile::encodeName(m_temporary->path()));
        m_oldCurrent = QDir::currentPath();
        // The current folder is an empty one of its own, so that a file written to a relative path
        // would show up in it.
        QDir::setCurrent(m_testFolder->path());
    }
    void cleanup()
    {
        // Leaves the test folder before the next init, or the end of the object, removes it.
        QDir::setCurrent(m_oldCurrent);
        qputenv("TMPDIR", m_oldTmp);
    }

    void libreOffice_opensTheDocumentFromItsFolderAsANewOne_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("started");

        QTest::newRow("soffice") << QStringList{u"soffice"_s} << u"soffice"_s;
        QTest::newRow("libreoffice alone") << QStringList{u"libreoffice"_s} << u"libreoffice"_s;
        // With both on the PATH, soffice must be the one started, whatever the order in which they
        // were added.
        QTest::newRow("soffice before libreoffice")
            << QStringList{u"libreoffice"_s, u"soffice"_s} << u"soffice"_s;
    }
    void libreOffice_opensTheDocumentFromItsFolderAsANewOne()
    {
        QFETCH(QStringList, commands);
        QFETCH(QString, started);

        // Must come before the word processor is used, since it is what puts the fake programs on
        // the PATH.
        FakePrograms programs;
        for (const QString &command : std::as_const(commands))
            QVERIFY(programs.addRecorder(command, m_temporary->filePath(command + u".args"_s)));

        OpenDocumentWordProcessor word(m_temporary->path());
        QCOMPARE(printNotice(word.name()),
                 u"Печать будет производиться из программы LibreOffice Writer"_s);
        QVERIFY2(printSomething(word), qPrintable(word.errorString()));

        const QString record = m_temporary->filePath(started + u".args"_s);
        // The script may still be running when release returns. Waiting for two arguments avoids
        // comparing a record that is only half written.
        QTRY_COMPARE(recordedArguments(record).size(), 2);
        QCOMPARE(recordedArguments(record), (QStringList{u"-n"_s, word.lastDocumentFile()}));
        QCOMPARE(QFileInfo(word.lastDocumentFile()).absolutePath(), m_temporary->path());
        // The document went to the folder given, and nothing was left in the current one.
        QCOMPARE(QDir(m_testFolder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());

        QFile document(word.lastDocumentFile());
        QVERIFY(document.open(QIODevice::ReadOnly));
        const QByteArray bytes = document.readAll();
        QVERIFY(bytes.startsWith("PK"));
        // The name and content of the mimetype entry must follow each other directly in the raw
        // file. That holds only if the entry is stored uncompressed and without an extra field, as
        // OpenDocument asks, so that a program can tell the type from the first bytes.
        QVERIFY(bytes.contains("mimetypeapplication/vnd.oasis.opendocument.text"));
    }

    void twoPrints_writeTwoDocuments()
    {
        FakePrograms programs;
        // The colon is the shell's command that does nothing, so this program starts, succeeds and
        // leaves no trace.
        QVERIFY(programs.addScript(u"soffice"_s, ":\n"));
        OpenDocumentWordProcessor word(m_temporary->path());
        QVERIFY(printSomething(word));
        const QString first = word.lastDocumentFile();
        QVERIFY(printSomething(word));
        // Two prints from one object must not share a file: the first document may still be open
        // in its program.
        QVERIFY(word.lastDocumentFile() != first);
        QCOMPARE(documentsIn(m_temporary->path()).size(), 2);
    }

#ifdef Q_OS_LINUX
    void defaultApplication_isNamedAfterItsDesktopEntryAndOpensTheDocument()
    {
        QTemporaryDir share;
        QVERIFY(QDir(share.path()).mkpath(u"applications"_s));
        QFile entry(share.filePath(u"applications/fake-writer.desktop"_s));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // The Russian name must win over the plain one, with spaces around its equals sign, and
        // the name in the later action group must not replace it.
        entry.write("[Desktop Entry]\nType=Application\nName=Fake Writer\n"
                    "Name[ru] = Текстовый редактор\nExec=fake %U\n"
                    "[Desktop Action New]\nName[ru]=Новый документ\n");
        entry.close();
        const QByteArray oldDataDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_DIRS", QFile::encodeName(share.path()));

        FakePrograms programs;
        // Answers every question with the same entry, whatever type it is asked about. No soffice
        // or libreoffice is on this PATH, so the desktop's default is what remains.
        QVERIFY(programs.addScript(u"xdg-mime"_s, "echo fake-writer.desktop\n"));
        const QString record = m_temporary->filePath(u"xdg-open.args"_s);
        QVERIFY(programs.addRecorder(u"xdg-open"_s, record));

        OpenDocumentWordProcessor word(m_temporary->path());
        // Name and print are both taken while XDG_DATA_DIRS points at the fake entry. The checks
        // wait until it is restored, because a failing one returns from the test at once and would
        // leave the variable changed.
        const QString name = word.name();
        const bool printed = printSomething(word);
        qputenv("XDG_DATA_DIRS", oldDataDirs);

        QCOMPARE(name, u"Текстовый редактор"_s);
        QVERIFY2(printed, qPrintable(word.errorString()));
        QTRY_COMPARE(recordedArguments(record), QStringList{word.lastDocumentFile()});
    }
#endif

    void documentFolder_isTheEditorsOwnUnderTheCache()
    {
        QCOMPARE(QFileInfo(OpenDocumentWordProcessor::defaultDocumentFolder()).absolutePath(),
                 QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    }

    void startUp_removesDocumentsOlderThanADayAndNothingElse()
    {
        // One time for all rows, so the ages are exact relative to each other. 25 and 23 hours lie
        // an hour either side of the one-day limit; the two 30-day-old files differ from the
        // editor's own names in prefix or suffix and must stay.
        const QDateTime now = QDateTime::currentDateTime();
        const struct
        {
            QString name;
            QDateTime modified;
        } files[] = {
            {u"kvizory-old.odt"_s, now.addDays(-2)},
            {u"kvizory-just-over.odt"_s, now.addSecs(-25 * 3600)},
            {u"kvizory-recent.odt"_s, now.addSecs(-23 * 3600)},
            {u"kvizory-new.odt"_s, now},
            {u"notes.odt"_s, now.addDays(-30)},
            {u"kvizory-old.txt"_s, now.addDays(-30)},
        };
        for (const auto &file : files) {
            QFile document(m_temporary->filePath(file.name));
            QVERIFY(document.open(QIODevice::WriteOnly));
            // The time can be set only while the file is open; nothing is written to it, so
            // closing does not renew it.
            QVERIFY(document.setFileTime(file.modified, QFileDevice::FileModificationTime));
        }

        // Constructing the object is all it takes to clear the folder; no print is made.
        const OpenDocumentWordProcessor word(m_temporary->path());

        QCOMPARE(QDir(m_temporary->path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{u"kvizory-new.odt"_s, u"kvizory-old.txt"_s, u"kvizory-recent.odt"_s,
                              u"notes.odt"_s}));
    }

    void missingDocumentFolder_isMadeByThePrint()
    {
        FakePrograms programs;
        QVERIFY(programs.addScript(u"soffice"_s, ":\n"));
        // Neither cache nor prints exists yet, so both levels have to be made.
        const QString folder = m_temporary->filePath(u"cache/prints"_s);
        OpenDocumentWordProcessor word(folder);
        QVERIFY2(printSomething(word), qPrintable(word.errorString()));
        QCOMPARE(QFileInfo(word.lastDocumentFile()).absolutePath(), folder);
    }

#ifdef Q_OS_LINUX
    // Debian's LibreOffice without a user interface converts documents but shows none: a print
    // never goes to it.
    void windowlessLibreOffice_isPassedOverForTheDesktopOrTheFilesPath_data()
    {
        QTest::addColumn<bool>("windowSystemPlugin");
        QTest::addColumn<QString>("desktopDefault");
        // The program whose record must name the document; an empty string means that none may
        // start and the print fails with the document's path.
        QTest::addColumn<QString>("opened");
        QTest::newRow("with a window-system plugin: LibreOffice")
            << true << QString() << u"soffice"_s;
        QTest::newRow("without: the desktop's default program")
            << false << u"fake-writer.desktop"_s << u"xdg-open"_s;
        QTest::newRow("without, the desktop's default being that LibreOffice: the file's path")
            << false << u"libreoffice-writer.desktop"_s << QString();
        QTest::newRow("without, no default program: the file's path")
            << false << QString() << QString();
    }

    void windowlessLibreOffice_isPassedOverForTheDesktopOrTheFilesPath()
    {
        QFETCH(bool, windowSystemPlugin);
        QFETCH(QString, desktopDefault);
        QFETCH(QString, opened);
        // A LibreOffice program folder as Debian lays it out, its launcher linked onto the PATH.
        QTemporaryDir libreOffice;
        QDir program(libreOffice.path());
        QVERIFY(program.mkpath(u"program"_s) && program.cd(u"program"_s));
        FakePrograms programs;
        const QString sofficeRecord = m_temporary->filePath(u"soffice.args"_s);
        // The script is first made on the PATH so that findExecutable can reveal the folder
        // FakePrograms keeps private. It is then moved into the program folder and linked back as
        // soffice. Its record path is written inside the script, so the move does not change where
        // it records.
        QVERIFY(programs.addRecorder(u"launcher"_s, sofficeRecord));
        const QString bin = QFileInfo(QStandardPaths::findExecutable(u"launcher"_s)).absolutePath();
        QVERIFY(QFile::rename(QDir(bin).filePath(u"launcher"_s), program.filePath(u"soffice"_s)));
        QVERIFY(QFile::link(program.filePath(u"soffice"_s), QDir(bin).filePath(u"soffice"_s)));
        QVERIFY(QFile(program.filePath(u"soffice.bin"_s)).open(QIODevice::WriteOnly));
        // This empty file is the only difference between a LibreOffice that can show windows and
        // one that cannot.
        if (windowSystemPlugin)
            QVERIFY(QFile(program.filePath(u"libvclplug_genlo.so"_s)).open(QIODevice::WriteOnly));
        // Without a default there is no xdg-mime on the PATH at all, rather than one that answers
        // nothing.
        if (!desktopDefault.isEmpty())
            QVERIFY(programs.addScript(u"xdg-mime"_s, "echo " + desktopDefault.toUtf8() + "\n"));
        const QString openRecord = m_temporary->filePath(u"xdg-open.args"_s);
        QVERIFY(programs.addRecorder(u"xdg-open"_s, openRecord));

        OpenDocumentWordProcessor word(m_temporary->path());
        const bool printed = printSomething(word);

        // The document is written in every row, also where no program can show it. Checking the
        // count first makes first() below valid.
        QCOMPARE(documentsIn(m_temporary->path()).size(), 1);
        const QString document = m_temporary->filePath(documentsIn(m_temporary->path()).first());
        if (opened.isEmpty()) {
            QVERIFY(!printed);
            QCOMPARE(word.errorString(),
                     u"Установленный LibreOffice собран без окон (пакет libreoffice-writer-nogui) "
                     u"и не может показать документ, а другой программы для документов "
                     u"OpenDocument (.odt) не найдено. Установите пакет libreoffice-writer.\n"
                     u"Документ для печати сохранён в файле "_s +
                         document + u'.');
            // A program started by mistake would write its record a little later, so it gets a
            // moment before its absence is checked.
            QTest::qWait(50);
            QVERIFY(!QFile::exists(sofficeRecord) && !QFile::exists(openRecord));
        } else {
            QVERIFY2(printed, qPrintable(word.errorString()));
            const QString record = opened == u"soffice"_s ? sofficeRecord : openRecord;
            // contains fits both programs, whether or not other arguments such as -n come with the
            // document.
            QTRY_VERIFY(recordedArguments(record).contains(document));
        }
    }
#endif

    void photograph_goesInAsItsOwnJpegBytesAtNoMoreThanItPrints_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("asItsBytes");
        QTest::addColumn<QSize>("stored");
        // The page's text area is 642 × 971 pixels at 96 per inch: 300 per inch is 2007 wide.
        QTest::newRow("small: its bytes") << QSize(600, 400) << true << QSize(600, 400);
        // 2000 pixels are within the 2007 that the text width takes, so nothing is scaled.
        QTest::newRow("as fine as the print: its bytes")
            << QSize(2000, 1500) << true << QSize(2000, 1500);
        // 642 / 96 * 300 = 2006.25, rounded up to 2007; the height follows as 2007 * 3000 / 4000 =
        // 1505.
        QTest::newRow("12 megapixels: about 300 per inch of its print")
            << QSize(4000, 3000) << false << QSize(2007, 1505);
        // At the full text width it would be 642 * 4 = 2568 pixels high, more than the page's 971.
        // The height sets the scale instead: 971 / 96 * 300 is about 3034.4, rounded up to 3035,
        // and the width is a quarter of that, 758.
        QTest::newRow("tall: the page's height decides")
            << QSize(1500, 6000) << false << QSize(758, 3035);
    }

    void photograph_goesInAsItsOwnJpegBytesAtNoMoreThanItPrints()
    {
        QFETCH(QSize, size);
        QFETCH(bool, asItsBytes);
        QFETCH(QSize, stored);
        FakePrograms programs;
        QVERIFY(programs.addScript(u"soffice"_s, ":\n"));
        OpenDocumentWordProcessor word(m_temporary->path());
        const QByteArray bytes = photo(size);
        QVERIFY2(printPicture(word, JpegPicture{bytes, size}), qPrintable(word.errorString()));

        const StoredPicture picture = onlyPicture(word.lastDocumentFile());
        QCOMPARE(picture.mediaType, u"image/jpeg"_s);
        QVERIFY(picture.bytes.startsWith("\xFF\xD8\xFF"));
        // Works both ways: small photographs must be byte for byte the same, large ones must have
        // been encoded anew.
        QCOMPARE(picture.bytes == bytes, asItsBytes);
        const QSize storedSize = QImage::fromData(picture.bytes).size();
        // One pixel either way allows for rounding. The size comes from decoding the stored bytes,
        // not from what the document says.
        QVERIFY2(qAbs(storedSize.width() - stored.width()) <= 1 &&
                     qAbs(storedSize.height() - stored.height()) <= 1,
                 qPrintable(u"%1x%2"_s.arg(storedSize.width()).arg(storedSize.height())));
    }

    void otherPicture_isStoredAtNoMoreThanItPrints()
    {
        FakePrograms programs;
        QVERIFY(programs.addScript(u"soffice"_s, ":\n"));
        OpenDocumentWordProcessor word(m_temporary->path());
        // The same size as the 12-megapixel photograph, so the same width of 2007 is expected, but
        // stored as PNG because it came as an image and not as JPEG bytes.
        QImage big(4000, 3000, QImage::Format_RGB32);
        big.fill(Qt::green);
        QVERIFY2(printPicture(word, big), qPrintable(word.errorString()));

        const StoredPicture picture = onlyPicture(word.lastDocumentFile());
        QCOMPARE(picture.mediaType, u"image/png"_s);
        QVERIFY(qAbs(QImage::fromData(picture.bytes).width() - 2007) <= 1);
    }

    void noProgram_connectingSaysWhyAndNothingIsWritten()
    {
        // Its folder stays empty, so the PATH leads to no program at all.
        FakePrograms nothing;
        OpenDocumentWordProcessor word(m_temporary->path());
        QCOMPARE(word.name(), u"LibreOffice Writer"_s);
        QVERIFY(!word.connect());
        QVERIFY2(word.errorString().contains(u"LibreOffice Writer"_s) &&
                     word.errorString().contains(u".odt"_s),
                 qPrintable(word.errorString()));
        // After a failed connect the later steps refuse, yet release succeeds, as there is no
        // document to hand over.
        QVERIFY(!word.addDocument());
        QVERIFY(!word.insertAfterSelection(u"a"_s));
        QVERIFY(word.release());
        QCOMPARE(documentsIn(m_temporary->path()), QStringList());
    }

    void programThatCannotStart_releaseSaysWhyAndKeepsTheDocument()
    {
        FakePrograms programs;
        // The script exists and is executable, so it is found on the PATH, but the system cannot
        // run it without its interpreter. The failure therefore comes at the start of the program,
        // after the document is written.
        QVERIFY(programs.addScript(u"soffice"_s, "", "/nonexistent/interpreter"));
        OpenDocumentWordProcessor word(m_temporary->path());
        QVERIFY(!printSomething(word));
        QVERIFY2(word.errorString().contains(u"soffice"_s) &&
                     word.errorString().contains(word.lastDocumentFile()),
                 qPrintable(word.errorString()));
        QCOMPARE(documentsIn(m_temporary->path()).size(), 1);
    }

    // As root a read-only folder would not stop the write; a file-size limit does.
    void documentThatCannotBeWritten_releaseSaysWhyAndLeavesNothing()
    {
        FakePrograms programs;
        QVERIFY(programs.addScript(u"soffice"_s, ":\n"));
        OpenDocumentWordProcessor word(m_temporary->path());
        QVERIFY(word.connect() && word.makeVisible() && word.addDocument());
        // 20000 letters of two bytes each in UTF-8, written while the file-size limit is not yet
        // in place.
        QVERIFY(word.insertAfterSelection(QString(20000, u'я')));

        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit tiny = old;
        // Only the soft limit is lowered. The hard one stays, so the old value can be set again
        // without privileges.
        tiny.rlim_cur = 100;
        // By default this signal ends the process when a write passes the limit; ignored, it lets
        // the write fail with an error that release can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        // The limit covers the whole process, its test log included, so it holds for this call
        // alone and the result is checked after it is lifted.
        const bool released = word.release();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!released);
        QVERIFY2(word.errorString().contains(m_temporary->path()), qPrintable(word.errorString()));
        QCOMPARE(documentsIn(m_temporary->path()), QStringList());
    }

private:
    // Optional, so that init can replace the folder for each test.
    std::optional<QTemporaryDir> m_temporary;
    std::optional<QTemporaryDir> m_testFolder;
    QByteArray m_oldTmp;
    QString m_oldCurrent;
};

QTEST_MAIN(TestOpenDocumentWordProcessor)
#include "tst_opendocumentwordprocessor.moc"
