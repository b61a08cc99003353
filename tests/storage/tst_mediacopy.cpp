/*
 * Tests CopyMediaFile and haveSameContent on real files in a temporary folder that is made anew
 * for each test row. A copy runs from the source, beside the test folder, into that folder; the
 * checks then read back bytes, modification time and the folder's list of names, so that a
 * leftover temporary file shows as well. Failures are provoked by unusual paths, by a limit on
 * file size, or by a FaultyFileWriting that makes one chosen step fail. After a failure the old
 * destination must be as it was.
 */
#include "storage/mediacopy.h"

#include "faultyfilewriting.h"
#include "filebytes.h"
#include "filesizelimit.h"
#include "watchedfifo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

// A new QFileInfo is made on each call, so the time is read from the disk and not from a cache
// filled before the copy.
QDateTime modified(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

} // namespace

// Qt Test runs the private slots one by one; a slot ending in _data fills the table for its
// namesake, and init() and cleanup() run around each row. Rows therefore share no files, and a
// test may change the source or the folder freely.
class TestMediaCopy : public QObject
{
    Q_OBJECT

private:
    // Owns the folder on the disk: resetting it removes the source and the copies too, so the two
    // paths below are valid only between init() and cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_source;
    QString m_folder;

    QString inFolder(const QString &name) const { return QDir(m_folder).filePath(name); }

    // ReadWrite opens the file without truncating it, so the bytes stay. A QVERIFY that fails here
    // leaves only this helper: the failure is recorded, but the calling test runs on.
    static void setModified(const QString &path, const QDateTime &time)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    // Hidden and System entries are listed too, so a temporary file with a leading dot or a
    // dangling link can't escape the comparison.
    QStringList folderContent() const
    {
        return QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot);
    }

private Q_SLOTS:
    // Keeps code that asks for standard paths away from the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The source lies beside m_folder, not in it, so the folder starts empty and folderContent()
    // shows just what the test and the copy put there. The Cyrillic names also exercise the
    // encoding of paths.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(m_dir->path()).mkdir(u"Тест"_s));
        m_folder = m_dir->filePath(u"Тест"_s);
        m_source = m_dir->filePath(u"звук.wav"_s);
        QVERIFY(writeFile(m_source, "RIFF the chosen sound"));
    }

    void cleanup() { m_dir.reset(); }

    // The expected time is the source time rounded down to an even second: 10:15:37.900 becomes
    // 10:15:36, not 10:15:38. Because 23:59:59 also goes down, the date can't change.
    void copy_carriesTheBytesAndTheTimeAtTwoSecondSteps_data()
    {
        QTest::addColumn<QTime>("sourceTime");
        QTest::addColumn<QTime>("copyTime");
        QTest::newRow("odd second is dropped") << QTime(10, 15, 37) << QTime(10, 15, 36);
        QTest::newRow("even second stays") << QTime(10, 15, 36) << QTime(10, 15, 36);
        QTest::newRow("fraction of a second is dropped")
            << QTime(10, 15, 37, 900) << QTime(10, 15, 36);
        QTest::newRow("last second of a minute") << QTime(23, 59, 59) << QTime(23, 59, 58);
        QTest::newRow("midnight") << QTime(0, 0, 0) << QTime(0, 0, 0);
    }

    void copy_carriesTheBytesAndTheTimeAtTwoSecondSteps()
    {
        QFETCH(QTime, sourceTime);
        QFETCH(QTime, copyTime);
        const QDate day(2024, 3, 14);
        setModified(m_source, QDateTime(day, sourceTime));

        QString reason;
        QVERIFY2(CopyMediaFile(m_source, inFolder(u"звук.wav"_s), &reason), qPrintable(reason));

        QCOMPARE(readFile(inFolder(u"звук.wav"_s)), readFile(m_source));
        QCOMPARE(modified(inFolder(u"звук.wav"_s)), QDateTime(day, copyTime));
        QCOMPARE(folderContent(), QStringList{u"звук.wav"_s});
    }

    void copy_replacesAFileOfThatNameWhole()
    {
        // The old text is longer than the 21 bytes of the source, so a copy written over it
        // without truncating would leave a tail and fail the comparison.
        QVERIFY(
            writeFile(inFolder(u"звук.wav"_s), "an older and much longer sound of the same name"));
        QVERIFY(CopyMediaFile(m_source, inFolder(u"звук.wav"_s)));
        QCOMPARE(readFile(inFolder(u"звук.wav"_s)), QByteArray("RIFF the chosen sound"));
        QCOMPARE(folderContent(), QStringList{u"звук.wav"_s});
    }

    void copy_ofAnEmptyFile_makesAnEmptyCopy()
    {
        QVERIFY(writeFile(m_source, {}));
        QVERIFY(CopyMediaFile(m_source, inFolder(u"звук.wav"_s)));
        // isFile() is needed because size() is 0 for a missing file too.
        QVERIFY(QFileInfo(inFolder(u"звук.wav"_s)).isFile());
        QCOMPARE(QFileInfo(inFolder(u"звук.wav"_s)).size(), 0);
    }

    void copy_ontoDestinationLink_replacesTheLinkNotWhatItPointsTo()
    {
        // A copy that opened the destination for writing would follow the link and change
        // outside.wav. The link itself has to give way to a regular file.
        const QString outside = m_dir->filePath(u"outside.wav"_s);
        QVERIFY(writeFile(outside, "a file outside the test folder"));
        QVERIFY(QFile::link(outside, inFolder(u"звук.wav"_s)));

        QVERIFY(CopyMediaFile(m_source, inFolder(u"звук.wav"_s)));

        QCOMPARE(readFile(outside), QByteArray("a file outside the test folder"));
        QVERIFY(!QFileInfo(inFolder(u"звук.wav"_s)).isSymLink());
        QCOMPARE(readFile(inFolder(u"звук.wav"_s)), QByteArray("RIFF the chosen sound"));
    }

    // Comparing the two path strings would catch only the first row; the link rows need the
    // identity of the file behind each path.
    void copyOntoItself_failsAndLeavesTheFileUntouched_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the same path") << u"same path"_s;
        QTest::newRow("a path spelt differently") << u"dotted path"_s;
        QTest::newRow("destination is a symbolic link to the source") << u"symbolic link"_s;
        QTest::newRow("source is a symbolic link to the destination") << u"source link"_s;
        QTest::newRow("destination is a second hard link") << u"hard link"_s;
    }

    void copyOntoItself_failsAndLeavesTheFileUntouched()
    {
        QFETCH(QString, how);
        const QString file = inFolder(u"звук.wav"_s);
        QVERIFY(writeFile(file, "the sound that lies in the test folder"));
        // The odd second matters: a copy would bring the time down to 10:15:36, so the later
        // comparison with 10:15:37 detects a rewrite even when the bytes are equal.
        setModified(file, QDateTime(QDate(2024, 3, 14), QTime(10, 15, 37)));
        QString source = file;
        QString destination = file;
        if (how == u"dotted path") {
            destination = m_folder + u"/./звук.wav"_s;
        } else if (how == u"symbolic link") {
            destination = inFolder(u"ссылка.wav"_s);
            QVERIFY(QFile::link(file, destination));
        } else if (how == u"source link") {
            source = m_dir->filePath(u"ссылка.wav"_s);
            QVERIFY(QFile::link(file, source));
        } else if (how == u"hard link") {
            destination = inFolder(u"вторая.wav"_s);
            // QFile::link() makes symbolic links on Unix, so a hard link needs the system call,
            // with both names in the file system's encoding.
            QCOMPARE(::link(QFile::encodeName(file).constData(),
                            QFile::encodeName(destination).constData()),
                     0);
        }

        QString reason;
        QVERIFY(!CopyMediaFile(source, destination, &reason));

        QVERIFY(!reason.isEmpty());
        QCOMPARE(readFile(file), QByteArray("the sound that lies in the test folder"));
        QCOMPARE(modified(file), QDateTime(QDate(2024, 3, 14), QTime(10, 15, 37)));
        // No temporary copy beside it.
        QVERIFY(!folderContent().join(u' ').contains(u"звук.wav."_s));
    }

    void copyFailing_leavesTheOldFileAndNoTemporary_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("the source is missing") << u"missing source"_s;
        QTest::newRow("the source is a folder") << u"folder source"_s;
        QTest::newRow("the disk fills half-way") << u"full disk"_s;
        QTest::newRow("the destination's folder is missing") << u"missing folder"_s;
    }

    void copyFailing_leavesTheOldFileAndNoTemporary()
    {
        QFETCH(QString, fault);
        QString destination = inFolder(u"звук.wav"_s);
        QVERIFY(writeFile(destination, "the old sound"));
        QString source = m_source;
        std::unique_ptr<FileSizeLimit> limit;
        if (fault == u"missing source") {
            source = m_dir->filePath(u"нет.wav"_s);
        } else if (fault == u"folder source") {
            source = m_folder;
        } else if (fault == u"full disk") {
            // The source is written before the limit is set, since its 256 KiB exceed the 100 KiB
            // allowed. The copy then fails after part of its bytes are out.
            QVERIFY(writeFile(m_source, QByteArray(256 * 1024, 'x')));
            limit = std::make_unique<FileSizeLimit>(100 * 1024);
            QVERIFY(limit->isSet());
        } else if (fault == u"missing folder") {
            // Only the copy is sent to the missing folder; the old file stays at its usual name,
            // which is why the checks below use inFolder() and not destination.
            destination = inFolder(u"нет/звук.wav"_s);
        }

        QString reason;
        const bool copied = CopyMediaFile(source, destination, &reason);
        // Ends the limit before the checks, so that reading back and reporting don't run under it.
        limit.reset();

        QVERIFY(!copied);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(readFile(inFolder(u"звук.wav"_s)), QByteArray("the old sound"));
        QCOMPARE(folderContent(), QStringList{u"звук.wav"_s});
    }

    // A source that is no regular file is refused before a byte of it is read, and a named pipe
    // without a writer is never waited for.
    void copyOfWhatIsNoFile_isRefusedWithoutWaiting_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("named pipe") << u"pipe"_s;
        QTest::newRow("link to a named pipe") << u"link"_s;
        QTest::newRow("endless device") << u"/dev/zero"_s;
    }

    void copyOfWhatIsNoFile_isRefusedWithoutWaiting()
    {
        QFETCH(QString, source);
        const WatchedFifo pipe(m_dir->filePath(u"pipe.wav"_s));
        QVERIFY(pipe.isMade());
        QVERIFY(QFile::link(pipe.path(), m_dir->filePath(u"link.wav"_s)));
        // A name with a leading slash is used as it stands, so the device is reached directly;
        // "pipe" becomes pipe.wav and "link" becomes link.wav in the temporary folder.
        const QString path = source.startsWith(u'/') ? source : m_dir->filePath(source + u".wav"_s);

        QString reason;
        QVERIFY(!CopyMediaFile(path, inFolder(u"звук.wav"_s), &reason));
        // The message names the path as it was passed: in the link row that is the link, not the
        // pipe.
        QCOMPARE(reason, u"Не удалось открыть \"%1\": это не обычный файл"_s.arg(path));
        // Both orders are tried, since either argument may be the pipe. The check on waiting comes
        // last and so covers the copy and both comparisons.
        QVERIFY(!haveSameContent(path, m_source));
        QVERIFY(!haveSameContent(m_source, path));
        QVERIFY(!pipe.wasWaitedOn());
        QCOMPARE(folderContent(), QStringList());
    }

    // Every system call of the copy can fail as a failing disk or a pulled stick makes it fail,
    // also as root; the sync before the rename is what keeps a copy from being empty after a
    // power cut.
    void copyWithAFailingStep_leavesTheOldFileAndNoTemporary_data()
    {
        QTest::addColumn<FaultyFileWriting::Step>("step");
        QTest::addColumn<int>("error");
        QTest::newRow("creating the copy") << FaultyFileWriting::Step::CreateNew << ENOSPC;
        QTest::newRow("writing, half-way") << FaultyFileWriting::Step::Write << ENOSPC;
        QTest::newRow("syncing to the disk") << FaultyFileWriting::Step::SyncData << EIO;
        QTest::newRow("closing") << FaultyFileWriting::Step::Close << EIO;
        QTest::newRow("taking the name") << FaultyFileWriting::Step::Rename << EIO;
    }

    void copyWithAFailingStep_leavesTheOldFileAndNoTemporary()
    {
        QFETCH(FaultyFileWriting::Step, step);
        QFETCH(int, error);
        const QString destination = inFolder(u"звук.wav"_s);
        QVERIFY(writeFile(destination, "the old sound"));
        FaultyFileWriting files(step, error);

        QString reason;
        QVERIFY(!CopyMediaFile(m_source, destination, files, &reason));

        // The message names the destination whichever step failed. Only a failed creation says
        // "создать"; a failed write, sync, close or rename says "записать", followed by the
        // system's text for the error number.
        QCOMPARE(reason,
                 u"Не удалось %1 \"%2\": %3"_s.arg(
                     step == FaultyFileWriting::Step::CreateNew ? u"создать"_s : u"записать"_s,
                     destination, QString::fromLocal8Bit(std::strerror(error))));
        QCOMPARE(readFile(destination), QByteArray("the old sound"));
        QCOMPARE(folderContent(), QStringList{u"звук.wav"_s});
    }

    void sameContent_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("equal bytes") << QByteArray("RIFF1234") << QByteArray("RIFF1234") << true;
        QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
        QTest::newRow("last byte differs")
            << QByteArray("RIFF1234") << QByteArray("RIFF1235") << false;
        // The shorter content is a prefix of the longer, so comparing just the common length would
        // not do.
        QTest::newRow("one is longer")
            << QByteArray("RIFF1234") << QByteArray("RIFF12345") << false;
        QTest::newRow("equal and larger than a buffer")
            << QByteArray(200 * 1024, 'a') << QByteArray(200 * 1024, 'a') << true;
        QByteArray late(200 * 1024, 'a');
        // The first 153600 of 204800 bytes agree, so a comparison that stopped after an early
        // block would call the two equal.
        late[150 * 1024] = 'b';
        QTest::newRow("differs past the first buffer")
            << QByteArray(200 * 1024, 'a') << late << false;
    }

    void sameContent()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, same);
        QVERIFY(writeFile(inFolder(u"a"_s), first));
        QVERIFY(writeFile(inFolder(u"b"_s), second));
        QCOMPARE(haveSameContent(inFolder(u"a"_s), inFolder(u"b"_s)), same);
    }

    // The file that exists is empty, so a failed open mistaken for empty content would make the
    // two look equal.
    void sameContent_ofAMissingFile_isFalse()
    {
        QVERIFY(writeFile(inFolder(u"a"_s), {}));
        QVERIFY(!haveSameContent(inFolder(u"a"_s), inFolder(u"missing"_s)));
        QVERIFY(!haveSameContent(inFolder(u"missing"_s), inFolder(u"a"_s)));
    }
};

// Runs with a QCoreApplication and no GUI. The moc output is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMediaCopy)
#include "tst_mediacopy.moc"
