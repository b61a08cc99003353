/*
 * Checks the conversion between a stored question and what the form shows. shownForm splits each
 * stored option into its text and a mark, and cleans the record as it does so. The two question
 * text functions change line ends: the model keeps CR LF, the screen uses a single LF. Text typed
 * on screen must survive the way to the model and back, while other line ends found in a model are
 * only checked on their way to the screen.
 */
#include "workflow/questionform.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestQuestionForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownForm_dropsTheStoredMarkFromTheRecord_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QByteArray>("shown");
        // The mark is stored twice, as the flag and as a trailing #. One # is dropped, and only
        // when the flag is set: "1/2#" gives "1/2", "C##" gives "C#", but an unmarked "C#" is left
        // whole.
        QTest::newRow("marked option as the file stores it")
            << QByteArray("1/2#") << 1 << QByteArray("1/2");
        QTest::newRow("marked option without its #") << QByteArray("1/2") << 1 << QByteArray("1/2");
        QTest::newRow("# of an unmarked option stays: it is typed")
            << QByteArray("C#") << 0 << QByteArray("C#");
        QTest::newRow("unmarked option read as written, blank and all")
            << QByteArray("C# ") << 0 << QByteArray("C# ");
        QTest::newRow("only the last # goes") << QByteArray("C##") << 1 << QByteArray("C#");
        QTest::newRow("a lone # leaves an empty option") << QByteArray("#") << 1 << QByteArray();
        QTest::newRow("empty option") << QByteArray() << 0 << QByteArray();
        QTest::newRow("# inside the option stays")
            << QByteArray("#5 и 6") << 0 << QByteArray("#5 и 6");
    }

    void shownForm_dropsTheStoredMarkFromTheRecord()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, correct);
        QFETCH(QByteArray, shown);
        // The same option is tried in each place, since every place has its own answer and flag
        // and a mix-up of two places would otherwise pass.
        for (int place = 1; place <= Vopros::PlaceCount; ++place) {
            Vopros question;
            question.QuestionText = "Сколько будет\r\n1/4 + 1/4?";
            question.answer(place) = stored.toStdString();
            question.correct(place) = std::uint8_t(correct);
            const Workflow::QuestionForm form = Workflow::shownForm(question);

            QCOMPARE(form.QuestionText, question.QuestionText);
            QCOMPARE(QByteArray::fromStdString(form.answer(place)), shown);
            // The record itself must lose the # too, so that form and record hold the same text
            // afterwards.
            QCOMPARE(QByteArray::fromStdString(question.answer(place)), shown);
            QCOMPARE(form.marked(place), correct == 1);
            for (int other = 1; other <= Vopros::PlaceCount; ++other) {
                // The other places were left blank and must stay so, which catches an option shown
                // in the wrong place.
                if (other != place)
                    QVERIFY(form.answer(other).empty() && !form.marked(other));
            }
        }
    }

    void questionText_keepsCrLfInTheModel_data()
    {
        QTest::addColumn<QString>("onScreen");
        QTest::addColumn<QByteArray>("inModel");
        // The model holds one byte per character: the eight characters on screen become eight
        // bytes.
        QTest::newRow("one line") << u"Сколько?"_s << QByteArray("\xd1\xea\xee\xeb\xfc\xea\xee?");
        QTest::newRow("two lines") << u"a\nb"_s << QByteArray("a\r\nb");
        QTest::newRow("an empty line between") << u"a\n\nb"_s << QByteArray("a\r\n\r\nb");
        QTest::newRow("a line end at the end") << u"a\n"_s << QByteArray("a\r\n");
        QTest::newRow("blanks are kept") << u" a \n "_s << QByteArray(" a \r\n ");
        QTest::newRow("empty") << QString() << QByteArray();
    }

    void questionText_keepsCrLfInTheModel()
    {
        QFETCH(QString, onScreen);
        QFETCH(QByteArray, inModel);
        const std::string stored = Workflow::questionTextFromScreen(onScreen);
        // The row is used in both directions: "a\nb" must be stored as "a\r\nb" and come back as
        // "a\nb", with blanks and a final line end kept.
        QCOMPARE(QByteArray::fromStdString(stored), inModel);
        QCOMPARE(Workflow::questionTextToScreen(stored), onScreen);
    }

    void questionText_showsEveryLineEndAsALine_data()
    {
        QTest::addColumn<QByteArray>("inModel");
        QTest::addColumn<QString>("onScreen");
        QTest::newRow("CR LF") << QByteArray("a\r\nb") << u"a\nb"_s;
        QTest::newRow("LF alone") << QByteArray("a\nb") << u"a\nb"_s;
        QTest::newRow("CR alone") << QByteArray("a\rb") << u"a\nb"_s;
        // Only CR followed by LF counts as one line end. In the reverse order each character ends
        // a line of its own, which leaves an empty line between a and b.
        QTest::newRow("LF CR is two lines") << QByteArray("a\n\rb") << u"a\n\nb"_s;
    }

    void questionText_showsEveryLineEndAsALine()
    {
        QFETCH(QByteArray, inModel);
        QFETCH(QString, onScreen);
        QCOMPARE(Workflow::questionTextToScreen(inModel.toStdString()), onScreen);
    }
};

QTEST_GUILESS_MAIN(TestQuestionForm)
#include "tst_questionform.moc"
