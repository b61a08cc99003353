#include "fakeprograms.h"

#include "platform/opendocumentwordprocessor.h"
#include "print/printdocuments.h"

#include <QImage>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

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
    return word.connect() && word.makeVisible() && word.addDocument() &&
           word.insertAfterSelection(u"Тест \"Дроби\".\r\r"_s) && word.collapseToEnd() &&
           word.pastePicture(picture) && word.collapseToEnd() && word.release();
}

QStringList documentsIn(const QString &folder)
{
    return QDir(folder).entryList({u"*.odt"_s}, QDir::Files);
}

} // namespace

class TestOpenDocumentWordProcessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        m_oldTmp = qgetenv("TMPDIR");
        m_temporary.emplace();
        m_testFolder.emplace();
        QVERIFY(m_temporary->isValid() && m_testFolder->isValid());
        qputenv("TMPDIR", QFile::encodeName(m_temporary->path()));
        m_oldCurrent = QDir::currentPath();
        QDir::setCurrent(m_testFolder->path());
    }
    void cleanup()
    {
        QDir::setCurrent(m_oldCurrent);
        qputenv("TMPDIR", m_oldTmp);
    }

    void libreOffice_opensTheDocumentFromTheTemporaryFolderAsANewOne_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("started");

        QTest::newRow("soffice") << QStringList{u"soffice"_s} << u"soffice"_s;
        QTest::newRow("libreoffice alone") << QStringList{u"libreoffice"_s} << u"libreoffice"_s;
        QTest::newRow("soffice before libreoffice")
            << QStringList{u"libreoffice"_s, u"soffice"_s} << u"soffice"_s;
    }
    void libreOffice_opensTheDocumentFromTheTemporaryFolderAsANewOne()
    {
        QFETCH(QStringList, commands);
        QFETCH(QString, started);

        FakePrograms programs;
        for (const QString &command : std::as_const(commands))
            QVERIFY(programs.addRecorder(command, m_temporary->filePath(command + u".args"_s)));

        OpenDocumentWordProcessor word;
        QCOMPARE(PrintNotice(word.name()),
                 u"Печать будет производиться из программы LibreOffice Writer"_s);
        QVERIFY2(printSomething(word), qPrintable(word.errorString()));

        const QString record = m_temporary->filePath(started + u".args"_s);
        QTRY_COMPARE(recordedArguments(record).size(), 2);
        QCOMPARE(recordedArguments(record), (QStringList{u"-n"_s, word.lastDocumentFile()}));
        QCOMPARE(QFileInfo(word.lastDocumentFile()).absolutePath(), m_temporary->path());
        QCOMPARE(QDir(m_testFolder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());

        QFile document(word.lastDocumentFile());
        QVERIFY(document.open(QIODevice::ReadOnly));
        const QByteArray bytes = document.readAll();
        QVERIFY(bytes.startsWith("PK"));
        QVERIFY(bytes.contains("mimetypeapplication/vnd.oasis.opendocument.text"));
    }

    void twoPrints_writeTwoDocuments()
    {
        FakePrograms programs;
        QVERIFY(programs.addScript(u"soffice"_s, ":\n"));
        OpenDocumentWordProcessor word;
        QVERIFY(printSomething(word));
        const QString first = word.lastDocumentFile();
        QVERIFY(printSomething(word));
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
        entry.write("[Desktop Entry]\nType=Application\nName=Fake Writer\n"
                    "Name[ru] = Текстовый редактор\nExec=fake %U\n"
                    "[Desktop Action New]\nName[ru]=Новый документ\n");
        entry.close();
        const QByteArray oldDataDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_DIRS", QFile::encodeName(share.path()));

        FakePrograms programs;
        QVERIFY(programs.addScript(u"xdg-mime"_s, "echo fake-writer.desktop\n"));
        const QString record = m_temporary->filePath(u"xdg-open.args"_s);
        QVERIFY(programs.addRecorder(u"xdg-open"_s, record));

        OpenDocumentWordProcessor word;
        const QString name = word.name();
        const bool printed = printSomething(word);
        qputenv("XDG_DATA_DIRS", oldDataDirs);

        QCOMPARE(name, u"Текстовый редактор"_s);
        QVERIFY2(printed, qPrintable(word.errorString()));
        QTRY_COMPARE(recordedArguments(record), QStringList{word.lastDocumentFile()});
    }
#endif

    void noProgram_connectingSaysWhyAndNothingIsWritten()
    {
        FakePrograms nothing;
        OpenDocumentWordProcessor word;
        QCOMPARE(word.name(), u"LibreOffice Writer"_s);
        QVERIFY(!word.connect());
        QVERIFY2(word.errorString().contains(u"LibreOffice Writer"_s) &&
                     word.errorString().contains(u".odt"_s),
                 qPrintable(word.errorString()));
        QVERIFY(!word.addDocument());
        QVERIFY(!word.insertAfterSelection(u"a"_s));
        QVERIFY(word.release());
        QCOMPARE(documentsIn(m_temporary->path()), QStringList());
    }

    void programThatCannotStart_releaseSaysWhyAndKeepsTheDocument()
    {
        FakePrograms programs;
        QVERIFY(programs.addScript(u"soffice"_s, "", "/nonexistent/interpreter"));
        OpenDocumentWordProcessor word;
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
        OpenDocumentWordProcessor word;
        QVERIFY(word.connect() && word.makeVisible() && word.addDocument());
        QVERIFY(word.insertAfterSelection(QString(20000, u'я')));

        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit tiny = old;
        tiny.rlim_cur = 100;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        const bool released = word.release();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!released);
        QVERIFY2(word.errorString().contains(m_temporary->path()), qPrintable(word.errorString()));
        QCOMPARE(documentsIn(m_temporary->path()), QStringList());
    }

private:
    std::optional<QTemporaryDir> m_temporary;
    std::optional<QTemporaryDir> m_testFolder;
    QByteArray m_oldTmp;
    QString m_oldCurrent;
};

QTEST_MAIN(TestOpenDocumentWordProcessor)
#include "tst_opendocumentwordprocessor.moc"
