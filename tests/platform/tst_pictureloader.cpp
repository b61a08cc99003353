#include "platform/pictureloader.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

QString fixture(const QString &name)
{
    return QDir(QStringLiteral(KVIZORY_MEDIA_FIXTURES)).filePath(name);
}

bool isReddish(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

bool isBluish(QRgb pixel)
{
    return qBlue(pixel) > 180 && qRed(pixel) < 90 && qGreen(pixel) < 90;
}

} // namespace

// Every kind of picture a question may hold, made by tests/fixtures/makemediafixtures.
class TestPictureLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void eachKind_loadsAndShowsItsDrawing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("ownSize");
        // Where the red of the drawing is, and where the blue, in fractions of the picture.
        QTest::addColumn<QPointF>("red");
        QTest::addColumn<QPointF>("blue");
        QTest::newRow("bitmap") << u"flag.bmp"_s << QSize(8, 6) << QPointF(0.5, 0.5)
                                << QPointF(0.05, 0.05);
        QTest::newRow("icon") << u"flag.ico"_s << QSize(8, 8) << QPointF(0.5, 0.5)
                              << QPointF(0.05, 0.05);
        QTest::newRow("JPEG image")
            << u"flag.jpg"_s << QSize(16, 12) << QPointF(0.5, 0.5) << QPointF(0.05, 0.05);
        QTest::newRow("Windows metafile")
            << u"flag.wmf"_s << QSize() << QPointF(0.2, 0.2) << QPointF(0.72, 0.66);
        QTest::newRow("enhanced metafile")
            << u"flag.emf"_s << QSize() << QPointF(0.2, 0.2) << QPointF(0.72, 0.66);
    }

    void eachKind_loadsAndShowsItsDrawing()
    {
        QFETCH(QString, file);
        QFETCH(QSize, ownSize);
        QFETCH(QPointF, red);
        QFETCH(QPointF, blue);
        for (const QSize asked : {QSize(), QSize(205, 190)}) {
            const LoadedPicture picture = LoadPicture(fixture(file), asked);
            QVERIFY2(picture.isLoaded(), qPrintable(picture.error));
            QVERIFY(picture.error.isEmpty());
            const QImage &image = picture.image;
            if (asked.isValid())
                QCOMPARE(image.size(), asked);
            else if (ownSize.isValid())
                QCOMPARE(image.size(), ownSize);
            else
                QVERIFY(!image.size().isEmpty());
            const auto at = [&](QPointF p) {
                return image.pixel(int(p.x() * image.width()), int(p.y() * image.height()));
            };
            QVERIFY2(isReddish(at(red)), qPrintable(QColor(at(red)).name()));
            QVERIFY2(isBluish(at(blue)), qPrintable(QColor(at(blue)).name()));
        }
    }

    void extensionInCapitals_loadsAsWell()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(fixture(u"flag.jpg"_s), dir.filePath(u"ФОТО.JPEG"_s)));
        QVERIFY(LoadPicture(dir.filePath(u"ФОТО.JPEG"_s)).isLoaded());
    }

    void unloadable_isRefusedWithItsReason_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("saving");
        QTest::newRow("damaged JPEG image") << fixture(u"damaged.jpg"_s) << QString();
        QTest::newRow("Windows metafile cut short") << fixture(u"damaged.wmf"_s) << QString();
        QTest::newRow("enhanced metafile cut short") << fixture(u"damaged.emf"_s) << QString();
        QTest::newRow("text named as a bitmap") << fixture(u"text.bmp"_s) << QString();
        QTest::newRow("sound named as an icon") << fixture(u"tone.wav"_s) << u"звук.ico"_s;
        QTest::newRow("JPEG named as a metafile") << fixture(u"flag.jpg"_s) << u"снимок.wmf"_s;
        QTest::newRow("JPEG named as an enhanced metafile")
            << fixture(u"flag.jpg"_s) << u"снимок.emf"_s;
        QTest::newRow("unknown extension") << fixture(u"flag.jpg"_s) << u"снимок.png"_s;
        QTest::newRow("no extension") << fixture(u"flag.bmp"_s) << u"рисунок"_s;
        QTest::newRow("empty file") << QString() << u"пусто.bmp"_s;
        QTest::newRow("missing file") << fixture(u"нет.bmp"_s) << QString();
        QTest::newRow("a folder") << fixture(QString()) << QString();
    }

    void unloadable_isRefusedWithItsReason()
    {
        QFETCH(QString, file);
        QFETCH(QString, saving);
        QTemporaryDir dir;
        QString path = file;
        if (!saving.isEmpty()) {
            path = dir.filePath(saving);
            if (file.isEmpty())
                QVERIFY(QFile(path).open(QIODevice::WriteOnly));
            else
                QVERIFY(QFile::copy(file, path));
        }
        for (const QSize asked : {QSize(), QSize(205, 190)}) {
            const LoadedPicture picture = LoadPicture(path, asked);
            QVERIFY(!picture.isLoaded());
            QVERIFY2(picture.error.contains(QDir::toNativeSeparators(path)),
                     qPrintable(picture.error));
        }
    }

    void largePhotograph_comesBackAtTheAskedSize()
    {
        QTemporaryDir dir;
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(Qt::red);
        const QString path = dir.filePath(u"фото.jpg"_s);
        QVERIFY(photo.save(path, "JPEG", 80));
        const LoadedPicture picture = LoadPicture(path, QSize(205, 190));
        QVERIFY2(picture.isLoaded(), qPrintable(picture.error));
        QCOMPARE(picture.image.size(), QSize(205, 190));
        QVERIFY(isReddish(picture.image.pixel(100, 100)));
    }
};

QTEST_MAIN(TestPictureLoader)
#include "tst_pictureloader.moc"
