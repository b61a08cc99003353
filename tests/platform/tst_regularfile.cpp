/*
 * Checks how a path that may name anything is opened and read. The data table pairs a kind of file
 * with the expected outcome and reason; the test body makes that file, then puts its path through
 * openRegularFile and readRegularFile under the same limit. Both calls must agree on whether the
 * file is taken, and a refusal must come with its exact reason.
 */
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 limit = 1024 * 1024;

} // namespace

// Opening a file that may be anything, up to a size limit, before a byte of it is read.
class TestRegularFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void open_takesARegularFileUpToTheLimit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<RegularFileOpening>("opening");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty file") << u"size 0"_s << RegularFileOpening::Opened << QString();
        QTest::newRow("exactly the limit")
            << u"size %1"_s.arg(limit) << RegularFileOpening::Opened << QString();
        // The limit is inclusive: 1048576 bytes are taken, 1048577 are not.
        QTest::newRow("one byte over the limit")
            << u"size %1"_s.arg(limit + 1) << RegularFileOpening::Refused << u"larger than 1 MiB"_s;
        QTest::newRow("a folder") << u"folder"_s << RegularFileOpening::Refused
                                  << QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("a named pipe, never waited for")
            << u"pipe"_s << RegularFileOpening::Refused << u"not a regular file"_s;
        QTest::newRow("missing") << u"missing"_s << RegularFileOpening::CannotOpen
                                 << QString::fromLocal8Bit(std::strerror(ENOENT));
    }

    void open_takesARegularFileUpToTheLimit()
    {
        QFETCH(QString, kind);
        QFETCH(RegularFileOpening, opening);
        QFETCH(QString, reason);
        // The row's tag is the file name, so rows sharing m_dir never meet each other's files.
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        if (kind.startsWith(u"size "_s)) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // mid(5) drops "size ", so "size 1048577" makes a file of 1048577 bytes; only its
            // length matters, so no content is written.
            QVERIFY(file.resize(kind.mid(5).toLongLong()));
        } else if (kind == u"folder"_s) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == u"pipe"_s) {
            // No process holds the other end, so a plain blocking open for reading would hang the
            // test here.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }

        QFile file;
        QString said;
        QCOMPARE(openRegularFile(file, path, limit, said), opening);
        QCOMPARE(said, reason);
        QCOMPARE(file.isOpen(), opening == RegularFileOpening::Opened);
        const std::optional<QByteArray> bytes = readRegularFile(path, limit, said);
        QCOMPARE(bytes.has_value(), opening == RegularFileOpening::Opened);
        if (bytes)
            QCOMPARE(bytes->size(), QFileInfo(path).size());
    }
};

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
