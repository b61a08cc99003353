/*
 * Runs HelperPictureDecoder against a fake helper program and checks that each way the program can
 * end becomes a picture or a readable reason. The variable KVIZORY_FAKE_HELPER picks the behaviour
 * and reaches the child through its environment, so it is set before a request is made. The same
 * request goes through the blocking decode and through decodeLater, which answers by callback from
 * the event loop. Results are turned into one line of text by described, so that both ways can be
 * compared with the same expectation.
 */
#include "platform/picturehelper.h"

#include <QObject>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

// The reason shared by the rows in which the helper breaks off or gives an unusable answer.
const QString damaged = u"рисунок повреждён"_s;

// The path need not exist, since the fake helper answers by its mode. A size of 2 x 1 goes with
// the 8 bytes expected of the answer: 2 * 1 pixels of 4 bytes each.
PictureRequest pixelsRequest()
{
    return {u"/nonexistent/рисунок.bmp"_s, {}, QSize(2, 1), PictureOutput::Pixels};
}

// The order of the checks matters: a refusal is told first, then a valid size marks raw pixels,
// and what remains is taken for the bytes of a file.
QString described(const HelperPicture &picture)
{
    if (!picture.isDecoded())
        return u"refused: "_s + picture.reason;
    if (picture.size.isValid())
        return u"pixels %1x%2, %3 bytes"_s.arg(picture.size.width())
            .arg(picture.size.height())
            .arg(picture.bytes.size());
    return u"file: "_s + QString::fromUtf8(picture.bytes);
}

} // namespace

// The helper's caller, against a stand-in helper that misbehaves on purpose: whatever the helper
// does, the caller gets a picture or a reason, within the time limit.
class TestPictureHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helperBehaviour_isAPictureOrAReason_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nominal: pixels") << QByteArray("answer") << u"pixels 2x1, 8 bytes"_s;
        QTest::newRow("refusal: its own reason")
            << QByteArray("refuse") << u"refused: рисунок не тот"_s;
        QTest::newRow("crash: damaged") << QByteArray("crash") << u"refused: "_s + damaged;
        QTest::newRow("hang: stopped at the time limit")
            << QByteArray("hang") << u"refused: рисунок не удалось прочесть за 10 с"_s;
        QTest::newRow("endless output: stopped at the output limit")
            << QByteArray("flood") << u"refused: "_s + damaged;
        QTest::newRow("2 GiB taken: the memory limit refuses it")
            << QByteArray("allocate") << u"refused: "_s + damaged;
        QTest::newRow("fewer pixels than the header says: damaged")
            << QByteArray("lie") << u"refused: "_s + damaged;
    }

    void helperBehaviour_isAPictureOrAReason()
    {
        QFETCH(QByteArray, mode);
        QFETCH(QString, expected);
        qputenv("KVIZORY_FAKE_HELPER", mode);
        HelperPictureDecoder decoder{QStringLiteral(FAKE_PICTURE_HELPER)};

        QCOMPARE(described(decoder.decode(pixelsRequest())), expected);

        QObject context;
        // Stays empty until the callback fills it. It is captured by reference, so it must live
        // until the wait below is over.
        std::optional<HelperPicture> later;
        decoder.decodeLater(pixelsRequest(), &context,
                            [&](const HelperPicture &picture) { later = picture; });
        // The answer must not arrive from inside decodeLater itself: the caller gets control back
        // first.
        QVERIFY(!later);
        // The hanging helper is given up after 10 seconds, so the wait has to be clearly longer
        // than that.
        QTRY_VERIFY_WITH_TIMEOUT(later.has_value(), 30000);
        QCOMPARE(described(*later), expected);
    }

    void bytesRequest_goesThroughTheStandardInput()
    {
        qputenv("KVIZORY_FAKE_HELPER", "answer");
        HelperPictureDecoder decoder{QStringLiteral(FAKE_PICTURE_HELPER)};
        // With no path, the bytes travel to the helper. The first "file: " in the expected text
        // comes from described, and the rest, "file:GIF89a", is the helper's answer with the bytes
        // it received.
        const HelperPicture picture =
            decoder.decode({{}, QByteArray("GIF89a"), {}, PictureOutput::Bitmap});
        QCOMPARE(described(picture), u"file: file:GIF89a"_s);
    }

    void missingHelper_saysWhichProgram()
    {
        HelperPictureDecoder decoder{u"/nonexistent/kvizory-picture"_s};
        QCOMPARE(described(decoder.decode(pixelsRequest())),
                 u"refused: не запускается программа /nonexistent/kvizory-picture"_s);
        QObject context;
        std::optional<HelperPicture> later;
        decoder.decodeLater(pixelsRequest(), &context,
                            [&](const HelperPicture &picture) { later = picture; });
        // A program that cannot be started must still lead to a callback, or a caller would wait
        // for good.
        QTRY_VERIFY(later.has_value());
        QVERIFY(!later->isDecoded());
    }

    void contextGoneFirst_answerNeverComes()
    {
        qputenv("KVIZORY_FAKE_HELPER", "hang");
        HelperPictureDecoder decoder{QStringLiteral(FAKE_PICTURE_HELPER)};
        bool answered = false;
        auto context = std::make_unique<QObject>();
        decoder.decodeLater(pixelsRequest(), context.get(),
                            [&](const HelperPicture &) { answered = true; });
        // The context dies before the event loop has run, while the request is still open. The
        // callback writes to a local variable, so a call after its context is gone could reach
        // dead memory in real use.
        context.reset();
        QTest::qWait(50);
        QVERIFY(!answered);
    }
};

QTEST_GUILESS_MAIN(TestPictureHelper)
#include "tst_picturehelper.moc"
