/*
 * Puts fixture files and photographs made on the spot through loadPicture, and checks that each
 * gives an image or an error that tells the user what went wrong. Several tests run every file
 * twice, once at its own size and once at an asked size of 205 x 190. Drawings are checked by
 * sampling a few pixels with wide margins, because JPEG compression and scaling shift colours.
 * Only the locale test compares whole images, since there the same file is drawn twice at the same
 * size.
 */
#include "mediafixture.h"
#include "platform/pictureloader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

using namespace Qt::StringLiterals;

// The wide bounds let through what compression does to pure red (255, 0, 0), yet yellow, white and
// blue fail. Alpha is not looked at.
bool isReddish(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

bool isBluish(QRgb pixel)
{
    return qBlue(pixel) > 180 && qRed(pixel) < 90 && qGreen(pixel) < 90;
}

// An EXIF segment with nothing but the orientation, right after the start of the image.
bool insertExifOrientation(const QString &path, int orientation)
{
    // Returns false if the file cannot be opened or is not written in full. Callers check this, as
    // a photograph without its segment would test nothing.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // The whole file is kept in memory, because the bytes after the insertion point are about to
    // be overwritten.
    const QByteArray bytes = file.readAll();
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // from a C string would stop. The literal is split before "Exif" because a hexadecimal escape
    // takes in all hexadecimal digits that follow it, and the E would be one.
    QByteArray exif("\xFF\xE1\x00\x22"
                    "Exif\x00\x00"
                    "II\x2A\x00\x08\x00\x00\x00"
                    "\x01\x00"
                    "\x12\x01\x03\x00\x01\x00\x00\x00\x00\x00\x00\x00"
                    "\x00\x00\x00\x00",
                    36);
    // Fills the place left as zero in the segment above. The values used here, 1 to 8, fit one
    // byte.
    exif[28] = static_cast<char>(orientation);
    // Reading left the position at the end, where a write would append a second copy of the image.
    file.seek(0);
    // The first two bytes stay in front and everything else moves back by 36. The file only grows,
    // so no old bytes remain behind the new end.
    return file.write(bytes.left(2) + exif + bytes.mid(2)) == bytes.size() + exif.size();
}

// Switches the whole process to a locale, as a user's desktop starts the program, and back.
class ProcessLocale final
{
public:
    // A null name only asks for the current locale. The answer is copied into a string at once,
    // since the next setlocale call may overwrite the memory it points to.
    explicit ProcessLocale(const char *name)
        : m_previous(std::setlocale(LC_ALL, nullptr)), m_switched(std::setlocale(LC_ALL, name))
    {
    }
    // Restoring in the destructor also covers a check that fails and returns early, so later tests
    // do not run in the wrong locale.
    ~ProcessLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    // Not copyable, as a second object would put the old locale back a second time, at the wrong
    // moment.
    ProcessLocale(const ProcessLocale &) = delete;
    ProcessLocale &operator=(const ProcessLocale &) = delete;

    // False when the system does not have the locale: setlocale then returns null and leaves the
    // process as it was.
    bool switched() const { return m_switched; }

private:
    // Must be declared before m_switched. Members are initialised in this order, and the old
    // locale has to be read before the switch.
    std::string m_previous;
    bool m_switched;
};

// How the C library prints one and a half in the process's current locale.
std::string printedOneAndAHalf()
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return text;
}

} // namespace

// Every kind of picture a question may hold, made by tests/fixtures/makemediafixtures.
class TestPictureLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Points the standard paths at test locations, away from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void eachKind_loadsAndShowsItsDrawing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("ownSize");
        // Where the red of the drawing is, and where the blue, in fractions of the picture.
        QTest::addColumn<QPointF>("red");
        QTest::addColumn<QPointF>("blue");
        // Where the metafile's own frame leaves white paper around the drawing.
        QTest::addColumn<QPointF>("paper");
        // The point (0.5, 0.5) of an 8 x 6 bitmap is pixel (4, 3), and (0.05, 0.05) is pixel (0,
        // 0). The empty last point means that there is no paper to check.
        QTest::newRow("bitmap") << u"flag.bmp"_s << QSize(8, 6) << QPointF(0.5, 0.5)
                                << QPointF(0.05, 0.05) << QPointF();
        QTest::newRow("icon") << u"flag.ico"_s << QSize(8, 8) << QPointF(0.5, 0.5)
                              << QPointF(0.05, 0.05) << QPointF();
        QTest::newRow("JPEG image") << u"flag.jpg"_s << QSize(16, 12) << QPointF(0.5, 0.5)
                                    << QPointF(0.05, 0.05) << QPointF();
        // The metafiles give no size of their own here. Without an asked size the test then
        // demands only that the image is not empty.
        QTest::newRow("Windows metafile") << u"flag.wmf"_s << QSize() << QPointF(0.2, 0.2)
                                          << QPointF(0.72, 0.66) << QPointF(0.05, 0.05);
        QTest::newRow("enhanced metafile") << u"flag.emf"_s << QSize() << QPointF(0.2, 0.2)
                                           << QPointF(0.72, 0.66) << QPointF(0.05, 0.05);
    }

    void eachKind_loadsAndShowsItsDrawing()
    {
        QFETCH(QString, file);
        QFETCH(QSize, ownSize);
        QFETCH(QPointF, red);
        QFETCH(QPointF, blue);
        QFETCH(QPointF, paper);
        for (const QSize asked : {QSize(), QSize(205, 190)}) {
            const LoadedPicture picture = loadPicture(mediaFixture(file), asked);
            QVERIFY2(picture.isLoaded(), qPrintable(picture.error));
            QVERIFY(picture.error.isEmpty());
            const QImage &image = picture.image;
            // An asked size is binding, even where it stretches the picture. Without one, the size
            // stored in the file counts, if the row names it.
            if (asked.isValid())
                QCOMPARE(image.size(), asked);
            else if (ownSize.isValid())
                QCOMPARE(image.size(), ownSize);
            else
                QVERIFY(!image.size().isEmpty());
            // Turns fractions into a pixel, so that one table serves every size: (0.5, 0.5) is
            // pixel (102, 95) at 205 x 190. Fractions must stay below 1, or the point falls
            // outside the image.
            const auto at = [&](QPointF p) {
                return image.pixel(int(p.x() * image.width()), int(p.y() * image.height()));
            };
            QVERIFY2(isReddish(at(red)), qPrintable(QColor(at(red)).name()));
            QVERIFY2(isBluish(at(blue)), qPrintable(QColor(at(blue)).name()));
            if (!paper.isNull())
                QCOMPARE(QColor(at(paper)), QColor(Qt::white));
        }
    }

    void metafile_drawsTheSameInTheUsersLocale_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Windows metafile") << u"flag.wmf"_s;
        QTest::newRow("enhanced metafile") << u"flag.emf"_s;
    }

    // A Russian desktop writes decimal commas through the C library, which an SVG cannot hold.
    void metafile_drawsTheSameInTheUsersLocale()
    {
        QFETCH(QString, file);
        for (const QSize asked : {QSize(), QSize(205, 190)}) {
            QImage inC;
            {
                // The block ends this locale before the Russian one is set, so the two objects
                // restore in the right order. The image is declared outside to survive it.
                const ProcessLocale c("C.UTF-8");
                QVERIFY(c.switched());
                inC = loadPicture(mediaFixture(file), asked).image;
            }
            QVERIFY(!inC.isNull());
            const ProcessLocale russian("ru_RU.UTF-8");
            QVERIFY2(russian.switched(), "the locale ru_RU.UTF-8 is not installed: scripts/dev "
                                         "generates it");
            // Shows that the locale really prints a comma. Without this, equal images would prove
            // nothing.
            QCOMPARE(printedOneAndAHalf(), std::string("1,5"));
            const LoadedPicture inRussian = loadPicture(mediaFixture(file), asked);
            QVERIFY2(inRussian.isLoaded(), qPrintable(inRussian.error));
            // An exact comparison is possible because both runs draw the same file at the same
            // size with the same code.
            QCOMPARE(inRussian.image, inC);
            // The rest of the program keeps the user's numbers.
            QCOMPARE(printedOneAndAHalf(), std::string("1,5"));
        }
    }

    void extensionInCapitals_loadsAsWell()
    {
        QTemporaryDir dir;
        // The copy differs from the fixture in its name alone: capitals, a longer form of the
        // extension and Cyrillic letters.
        QVERIFY(QFile::copy(mediaFixture(u"flag.jpg"_s), dir.filePath(u"ФОТО.JPEG"_s)));
        QVERIFY(loadPicture(dir.filePath(u"ФОТО.JPEG"_s)).isLoaded());
    }

    // "file" is the source and "saving" the name under which it is copied before loading. With no
    // "saving" the source is loaded where it is; with no "file" an empty file is created. Copying
    // under another name pits the extension against the content.
    void unloadable_isRefusedWithItsReason_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("saving");
        QTest::newRow("damaged JPEG image") << mediaFixture(u"damaged.jpg"_s) << QString();
        QTest::newRow("Windows metafile cut short") << mediaFixture(u"damaged.wmf"_s) << QString();
        QTest::newRow("enhanced metafile cut short") << mediaFixture(u"damaged.emf"_s) << QString();
        QTest::newRow("text named as a bitmap") << mediaFixture(u"text.bmp"_s) << QString();
        QTest::newRow("sound named as an icon") << mediaFixture(u"tone.wav"_s) << u"звук.ico"_s;
        QTest::newRow("JPEG named as a metafile") << mediaFixture(u"flag.jpg"_s) << u"снимок.wmf"_s;
        QTest::newRow("JPEG named as an enhanced metafile")
            << mediaFixture(u"flag.jpg"_s) << u"снимок.emf"_s;
        QTest::newRow("unknown extension") << mediaFixture(u"flag.jpg"_s) << u"снимок.png"_s;
        QTest::newRow("hostile: metafile bitmap header of no size")
            << mediaFixture(u"loop-bitmap.wmf"_s) << QString();
        QTest::newRow("hostile: metafile bitmap with a colour table past its record")
            << mediaFixture(u"huge-palette.wmf"_s) << QString();
        QTest::newRow("hostile: metafile bitmap of a negative width")
            << mediaFixture(u"negative-width.wmf"_s) << QString();
        QTest::newRow("hostile: enhanced metafile description past its header")
            << mediaFixture(u"long-description.emf"_s) << QString();
        QTest::newRow("no extension") << mediaFixture(u"flag.bmp"_s) << u"рисунок"_s;
        QTest::newRow("empty file") << QString() << u"пусто.bmp"_s;
        QTest::newRow("missing file") << mediaFixture(u"нет.bmp"_s) << QString();
        // An empty name gives the fixtures' folder itself.
        QTest::newRow("a folder") << mediaFixture(QString()) << QString();
    }

    void unloadable_isRefusedWithItsReason()
    {
        QFETCH(QString, file);
        QFETCH(QString, saving);
        QTemporaryDir dir;
        QString path = file;
        if (!saving.isEmpty()) {
            path = dir.filePath(saving);
            // Opening for writing creates the file, and the temporary QFile closes it at the end
            // of the statement with nothing in it.
            if (file.isEmpty())
                QVERIFY(QFile(path).open(QIODevice::WriteOnly));
            else
                QVERIFY(QFile::copy(file, path));
        }
        for (const QSize asked : {QSize(), QSize(205, 190)}) {
            const LoadedPicture picture = loadPicture(path, asked);
            QVERIFY(!picture.isLoaded());
            // The path must appear in the message in the form the user's system writes it.
            QVERIFY2(picture.error.contains(QDir::toNativeSeparators(path)),
                     qPrintable(picture.error));
        }
    }

    // Refused by what they declare, before the memory they ask for is taken.
    void declaredBeyondTheLimit_isRefusedAsTooLarge_data()
    {
        QTest::addColumn<QString>("file");
        // At 4 bytes a pixel this is 16000 * 16000 * 4 = 1,024,000,000 bytes, from a file that
        // need not be large itself.
        QTest::newRow("progressive JPEG of 16000 x 16000") << u"huge-16000.jpg"_s;
        QTest::newRow("progressive JPEG of 65000 x 65000") << u"huge-65000.jpg"_s;
        // 100000 * 100000 is 10,000,000,000 and does not fit 32 bits: cut to 32 bits it would be
        // 1,410,065,408. The size check has to multiply in a wider type.
        QTest::newRow("Windows metafile with a bitmap of 100000 x 100000") << u"huge-bitmap.wmf"_s;
        QTest::newRow("enhanced metafile with a bitmap of 100000 x 100000") << u"huge-bitmap.emf"_s;
    }

    void declaredBeyondTheLimit_isRefusedAsTooLarge()
    {
        QFETCH(QString, file);
        for (const QSize asked : {QSize(), QSize(205, 190)}) {
            const LoadedPicture picture = loadPicture(mediaFixture(file), asked);
            QVERIFY(!picture.isLoaded());
            // Only the ending is compared, which tells this reason from that of a damaged file.
            QVERIFY2(picture.error.endsWith(u": рисунок слишком велик"_s),
                     qPrintable(picture.error));
        }
    }

    // The counterpart to the refusals above: a metafile is not turned away merely for holding a
    // bitmap.
    void metafileWithABitmapInside_loads_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Windows metafile") << u"small-bitmap.wmf"_s;
        QTest::newRow("enhanced metafile") << u"small-bitmap.emf"_s;
    }

    void metafileWithABitmapInside_loads()
    {
        QFETCH(QString, file);
        const LoadedPicture picture = loadPicture(mediaFixture(file), QSize(205, 190));
        QVERIFY2(picture.isLoaded(), qPrintable(picture.error));
    }

    void photographLargerThanAsked_looksAsQtsReaderShowsIt_data()
    {
        // The EXIF orientation a camera writes, 0 for none at all.
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<QSize>("asked");
        // An eighth of 800 x 600 is 100 x 75, which still covers 90 x 60. For 350 x 250 in the
        // next row a half, 400 x 300, is the smallest such step, as a quarter would be 200 x 150.
        QTest::newRow("no orientation, an eighth") << 0 << false << QSize(90, 60);
        QTest::newRow("no orientation, a half") << 0 << false << QSize(350, 250);
        QTest::newRow("grey") << 0 << true << QSize(90, 60);
        QTest::newRow("upright") << 1 << false << QSize(90, 60);
        QTest::newRow("mirrored") << 2 << false << QSize(90, 60);
        QTest::newRow("turned half") << 3 << false << QSize(90, 60);
        QTest::newRow("flipped") << 4 << false << QSize(90, 60);
        // From here to orientation 8 the picture lies on its side: the stored 800 x 600 is seen as
        // 600 x 800, so the asked sizes are upright too. Reducing by the stored width and height
        // without swapping them would show up in these rows.
        QTest::newRow("flipped and turned a quarter") << 5 << false << QSize(60, 90);
        QTest::newRow("turned a quarter") << 6 << false << QSize(60, 90);
        QTest::newRow("mirrored and turned a quarter") << 7 << false << QSize(60, 90);
        QTest::newRow("turned three quarters") << 8 << false << QSize(60, 90);
        // Upright, this photograph is 600 x 800. The asked width is beyond that, so the picture
        // has to be enlarged across.
        QTest::newRow("asked larger than it is") << 6 << false << QSize(900, 700);
    }

    void photographLargerThanAsked_looksAsQtsReaderShowsIt()
    {
        QFETCH(int, orientation);
        QFETCH(bool, grey);
        QFETCH(QSize, asked);
        // Four quarters of four colours, so that a turn or a mirror shows.
        QImage photo(800, 600, QImage::Format_RGB32);
        // Red is left in the top left quarter once the other three have been painted over.
        photo.fill(Qt::red);
        QPainter painter(&photo);
        painter.fillRect(400, 0, 400, 300, Qt::blue);
        painter.fillRect(0, 300, 400, 300, Qt::green);
        painter.fillRect(400, 300, 400, 300, Qt::yellow);
        // The painter must let go of the image before it is converted or saved.
        painter.end();
        if (grey)
            photo = photo.convertToFormat(QImage::Format_Grayscale8);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"фото.jpg"_s);
        QVERIFY(photo.save(path, "JPEG"));
        // Orientation 0 leaves the file as Qt saved it.
        if (orientation > 0)
            QVERIFY(insertExifOrientation(path, orientation));

        // Qt's own reader is the reference. It applies the orientation only when told to, and must
        // do so before scaling, as the asked size refers to the turned picture.
        QImageReader reader(path, "jpeg");
        reader.setAutoTransform(true);
        // By default scaled ignores the proportions, so the reference has exactly the asked size
        // and the same pixel positions can be compared.
        const QImage expected = reader.read().scaled(asked).convertToFormat(QImage::Format_RGB32);
        const LoadedPicture picture = loadPicture(path, asked);

        QVERIFY2(picture.isLoaded(), qPrintable(picture.error));
        QCOMPARE(picture.image.size(), asked);
        // The four points are the middles of the quarters, for 90 x 60 at 22 or 67 across and 15
        // or 45 down. They lie far from the borders, where two ways of scaling mix colours
        // differently.
        for (const double fx : {0.25, 0.75}) {
            for (const double fy : {0.25, 0.75}) {
                const QPoint at(int(fx * asked.width()), int(fy * asked.height()));
                const QColor want = expected.pixelColor(at);
                const QColor got = picture.image.pixelColor(at);
                // The tolerance of 40 absorbs compression and scaling. Any two of the four colours
                // differ by 255 in at least one channel, so a swapped quarter cannot pass in the
                // coloured rows.
                QVERIFY2(qAbs(want.red() - got.red()) < 40 &&
                             qAbs(want.green() - got.green()) < 40 &&
                             qAbs(want.blue() - got.blue()) < 40,
                         qPrintable(u"at %1,%2: %3 instead of %4"_s.arg(at.x()).arg(at.y()).arg(
                             got.name(), want.name())));
            }
        }
    }

    // Scaling runs on worker threads; in the helper's bounded address space a thread per core once
    // left no room for the last one, and the decode waited for it until the time limit.
    void photographScaledDown_decodesEveryTime()
    {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(photo.save(&buffer, "JPEG"));
        // Repeated because a shortage of threads need not show on the first run. Half the
        // photograph is 2000 x 1500, just short of the asked size, so halving alone is not enough
        // and real scaling work remains.
        for (int time = 0; time < 12; ++time)
            QCOMPARE(loadPictureBytes(bytes, QSize(2006, 1505)).size(), QSize(2006, 1505));
    }

    void largeDamagedPhotograph_isRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"фото.jpg"_s);
        QImage photo(800, 600, QImage::Format_RGB32);
        photo.fill(Qt::red);
        QVERIFY(photo.save(path, "JPEG"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // The frame header survives, so the picture's size is known; its tables do not.
        const qsizetype frame = bytes.indexOf("\xFF\xC0");
        // Not finding the marker gives -1. The loop below would then change nothing and the test
        // would load an intact photograph.
        QVERIFY(frame > 0);
        // Starts at 2 to keep the bytes that mark the start of the image, and stops just before
        // the frame header.
        for (qsizetype i = 2; i < frame; ++i)
            bytes[i] = '\x55';
        // The damaged bytes have the same length as the old ones, so writing from the start
        // replaces the file completely.
        file.seek(0);
        file.write(bytes);
        file.close();
        const LoadedPicture picture = loadPicture(path, QSize(90, 60));
        QVERIFY(!picture.isLoaded());
        QVERIFY(picture.error.contains(path));
    }

    void largePhotograph_comesBackAtTheAskedSize()
    {
        QTemporaryDir dir;
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(Qt::red);
        const QString path = dir.filePath(u"фото.jpg"_s);
        QVERIFY(photo.save(path, "JPEG", 80));
        const LoadedPicture picture = loadPicture(path, QSize(205, 190));
        QVERIFY2(picture.isLoaded(), qPrintable(picture.error));
        // The photograph is 4:3 and the asked size is nearly square, so the size must be met
        // exactly rather than fitted within.
        QCOMPARE(picture.image.size(), QSize(205, 190));
        QVERIFY(isReddish(picture.image.pixel(100, 100)));
    }
};

QTEST_MAIN(TestPictureLoader)
#include "tst_pictureloader.moc"
