/*
 * Checks which calls SendToWord makes on a word processor, in which order, and what it reports
 * when something goes wrong. A RecordingWordProcessor notes the calls and can be told to fail at a
 * given one, so no real program is involved. The normal path is connecting, composing, inserting
 * the items, a last collapse and the release. The failure tests cut that path at different points
 * and compare the calls made up to there, while the last tests cover a cancelled composition and
 * two prints in a row.
 */
#include "printdescription.h"
#include "recordingwordprocessor.h"

#include "print/sendtoword.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using PrintDescription::cp1251;

namespace {

// A title, a question line, a picture with its paragraph, as a whole-test print has them.
PrintDocument sample(bool failsAtTheEnd = false)
{
    PrintDocument document;
    // A CR ends a paragraph, so the two here give the title and an empty paragraph after it.
    document.appendText(cp1251(u"Тест \"Дроби\".\r\r"_s));
    document.appendText(cp1251(u"Вопрос №1\r"_s));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    document.appendPicture(picture);
    document.appendText("\r");
    // The failure comes after the items are in the document, so the tests can see that they are
    // still inserted.
    if (failsAtTheEnd)
        document.fail(u"'' не является целым числом"_s);
    return document;
}

// The calls made before anything is composed.
const QStringList connecting{u"connect"_s, u"makeVisible"_s, u"addDocument"_s};
// The four parts of sample() as calls. The picture takes two, a collapse and then the paste, so
// its paste is at index 3; the failure rows cut the list by these positions.
const QStringList items{u"insertAfterSelection Тест \"Дроби\".\\r\\r"_s,
                        u"insertAfterSelection Вопрос №1\\r"_s, u"collapseToEnd"_s,
                        u"pastePicture 40x30"_s, u"insertAfterSelection \\r"_s};

} // namespace

class TestSendToWord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void print_makesTheCallsInOrderAndLetsGo()
    {
        RecordingWordProcessor word;
        QCOMPARE(SendToWord(word, [] { return sample(); }), std::nullopt);
        // After the last item the selection is collapsed once more, and only then is the document
        // let go.
        QCOMPARE(word.calls(),
                 (connecting + items + QStringList{u"collapseToEnd"_s, u"release"_s}));
        // The text after the last CR counts as a paragraph even when empty, hence the empty entry
        // at the end.
        QCOMPARE(word.paragraphs(), (QStringList{u"Тест \"Дроби\"."_s, u""_s, u"Вопрос №1"_s,
                                                 u"[picture 40x30]"_s, u""_s}));
    }

    void print_composesOnlyOnceTheDocumentIsMade()
    {
        RecordingWordProcessor word;
        QStringList callsBeforeComposing;
        SendToWord(word, [&] {
            // A copy of the calls at the moment of composing; read after the print, the list would
            // hold the later ones too.
            callsBeforeComposing = word.calls();
            return sample();
        });
        QCOMPARE(callsBeforeComposing, connecting);
    }

    // The occurrence counts calls of that name from 1, and the expected calls include the failing
    // one itself. An empty name with occurrence 0 makes no call fail.
    void failure_data()
    {
        QTest::addColumn<QString>("failingCall");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<bool>("compositionFails");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("message");

        const QString why = u"Нет ответа"_s;
        const QStringList release{u"release"_s};
        // The only row without a release: there is no connection to let go of.
        QTest::newRow("connecting fails: nothing composed, nothing to let go")
            << u"connect"_s << 1 << false << QStringList{u"connect"_s} << why;
        QTest::newRow("showing fails: let go before composing")
            << u"makeVisible"_s << 1 << false
            << QStringList{u"connect"_s, u"makeVisible"_s, u"release"_s} << why;
        QTest::newRow("no new document: let go before composing")
            << u"addDocument"_s << 1 << false << connecting + release << why;
        // Inserting "Вопрос №1" is the second call of that name, so items.mid(0, 2) ends with the
        // call that fails.
        QTest::newRow("the second text fails: the first stays, nothing after")
            << u"insertAfterSelection"_s << 2 << false << connecting + items.mid(0, 2) + release
            << why;
        QTest::newRow("collapsing before the picture fails")
            << u"collapseToEnd"_s << 1 << false << connecting + items.mid(0, 3) + release << why;
        QTest::newRow("the picture is refused: the texts before it stay")
            << u"pastePicture"_s << 1 << false << connecting + items.mid(0, 4) + release << why;
        // The first collapse comes before the picture, the second after all items.
        QTest::newRow("the last collapse fails")
            << u"collapseToEnd"_s << 2 << false
            << connecting + items + QStringList{u"collapseToEnd"_s} + release << why;
        QTest::newRow("letting go fails")
            << u"release"_s << 1 << false
            << connecting + items + QStringList{u"collapseToEnd"_s} + release << why;
        // The last collapse is left out when the composition failed, unlike in the row above,
        // where only the release fails.
        QTest::newRow("the composition fails: what came before goes in, then it is let go")
            << QString() << 0 << true << connecting + items + release
            << u"'' не является целым числом"_s;
        // The composition's reason comes first, then that of the release, joined by a line break.
        QTest::newRow("the composition fails and letting go fails: both reasons")
            << u"release"_s << 1 << true << connecting + items + release
            << u"'' не является целым числом\n"_s + why;
    }
    void failure()
    {
        QFETCH(QString, failingCall);
        QFETCH(int, occurrence);
        QFETCH(bool, compositionFails);
        QFETCH(QStringList, calls);
        QFETCH(QString, message);

        RecordingWordProcessor word;
        word.failAt(failingCall, occurrence, u"Нет ответа"_s);
        int compositions = 0;
        const std::optional<QString> failure = SendToWord(word, [&] {
            ++compositions;
            return sample(compositionFails);
        });
        QCOMPARE(word.calls(), calls);
        // An empty optional equals no string, so a print that wrongly reports success fails here.
        QCOMPARE(failure, message);
        // The first text is inserted in each row that gets as far as composing, so its presence
        // tells whether one composition is due or none.
        QCOMPARE(compositions, calls.contains(items.first()) ? 1 : 0);
    }

    // With a callback as third argument, a failure before the release goes to the callback and the
    // return value stays empty. A failing release can only be known afterwards and is returned.
    void failureBeforeTheHandOver_isToldBeforeTheHandOver_data()
    {
        QTest::addColumn<QString>("failingCall");
        QTest::addColumn<bool>("compositionFails");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("returned");
        QTest::newRow("composition stops")
            << QString() << true << u"'' не является целым числом"_s << QString();
        QTest::newRow("a call fails")
            << u"collapseToEnd"_s << false << u"Нет ответа"_s << QString();
        QTest::newRow("the hand-over fails: returned, after it")
            << u"release"_s << false << QString() << u"Нет ответа"_s;
    }

    void failureBeforeTheHandOver_isToldBeforeTheHandOver()
    {
        QFETCH(QString, failingCall);
        QFETCH(bool, compositionFails);
        QFETCH(QString, told);
        QFETCH(QString, returned);
        RecordingWordProcessor word;
        if (!failingCall.isEmpty())
            word.failAt(failingCall, 1, u"Нет ответа"_s);
        QString toldText;
        QStringList callsWhenTold;
        const std::optional<QString> failure = SendToWord(
            word, [&] { return sample(compositionFails); },
            [&](const QString &text) {
                toldText = text;
                // Taken inside the callback, to show that the release had not been called when the
                // message was told.
                callsWhenTold = word.calls();
            });
        QCOMPARE(toldText, told);
        // In the row where nothing is told the list is empty and this holds by itself; the
        // comparison of toldText covers that row.
        QVERIFY(!callsWhenTold.contains(u"release"_s));
        QCOMPARE(failure.value_or(QString()), returned);
        // The document is let go in all three rows, whatever failed before.
        QCOMPARE(word.calls().last(), u"release"_s);
    }

    // Cancelling is not a failure: nothing is told or returned. The composed items are dropped
    // without one insertion, and the new document is discarded instead of released.
    void cancelledComposition_handsNothingOver()
    {
        RecordingWordProcessor word;
        QString told;
        const std::optional<QString> failure = SendToWord(
            word,
            [] {
                PrintDocument document = sample();
                document.cancel();
                return document;
            },
            [&](const QString &text) { told = text; });
        QCOMPARE(failure, std::nullopt);
        QCOMPARE(told, QString());
        QCOMPARE(word.calls(), connecting + QStringList{u"discard"_s});
    }

    // Uses one word processor for both prints: the second must get a document of its own and not
    // continue the first, so the paragraphs at the end are those of the second alone.
    void twoPrints_giveTwoDocuments()
    {
        RecordingWordProcessor word;
        QCOMPARE(SendToWord(word, [] { return sample(); }), std::nullopt);
        QCOMPARE(SendToWord(word,
                            [] {
                                PrintDocument second;
                                second.appendText(cp1251(u"Второй\r"_s));
                                return second;
                            }),
                 std::nullopt);
        QCOMPARE(word.documentCount(), 2);
        QCOMPARE(word.paragraphs(), (QStringList{u"Второй"_s, u""_s}));
    }
};

// No window is opened, and QImage works without a GUI application.
QTEST_GUILESS_MAIN(TestSendToWord)
#include "tst_sendtoword.moc"
