/*
 * Checks how three threshold texts become a GradingScheme and how markFor turns a number of
 * correct answers into a mark. Each row goes through both steps: gradingSchemeFrom reads the
 * texts, then mark and reason are compared together. A row expects either a mark and an empty
 * reason, or no mark and one of two reasons.
 */
#include "runner/grading.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestGrading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void correctAnswers_earnTheMarkOfTheThresholds_data()
    {
        QTest::addColumn<QString>("five");
        QTest::addColumn<QString>("four");
        QTest::addColumn<QString>("three");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("whyNoMark");

        // The first reason is for criteria that are all empty, the second for criteria that are
        // partly empty or unreadable.
        const QString missing = u"В тесте нет критериев оценки, поэтому оценка не ставится."_s;
        const QString faulty =
            u"Критерии оценки в тесте неполны или неисправны, поэтому оценка не ставится."_s;
        QTest::newRow("edge: exactly the first threshold")
            << u"9"_s << u"7"_s << u"5"_s << 9 << u"5"_s << QString();
        // The first threshold has no upper end: 10 is above 9 and still earns 5.
        QTest::newRow("edge: more than the first threshold")
            << u"9"_s << u"7"_s << u"5"_s << 10 << u"5"_s << QString();
        QTest::newRow("edge: one short of the first")
            << u"9"_s << u"7"_s << u"5"_s << 8 << u"4"_s << QString();
        QTest::newRow("edge: exactly the second")
            << u"9"_s << u"7"_s << u"5"_s << 7 << u"4"_s << QString();
        QTest::newRow("edge: one short of the second")
            << u"9"_s << u"7"_s << u"5"_s << 6 << u"3"_s << QString();
        QTest::newRow("edge: exactly the third")
            << u"9"_s << u"7"_s << u"5"_s << 5 << u"3"_s << QString();
        QTest::newRow("edge: one short of the third")
            << u"9"_s << u"7"_s << u"5"_s << 4 << u"2"_s << QString();
        QTest::newRow("edge: no correct answer")
            << u"9"_s << u"7"_s << u"5"_s << 0 << u"2"_s << QString();
        QTest::newRow("zero thresholds: every attempt earns 5")
            << u"0"_s << u"0"_s << u"0"_s << 0 << u"5"_s << QString();
        // With 0 correct, 3 and 2 are not reached but 0 is, so the mark is 3.
        QTest::newRow("zero third threshold: nobody gets 2")
            << u"3"_s << u"2"_s << u"0"_s << 0 << u"3"_s << QString();
        // 0 is below 3 but not below -1, so the second threshold already decides and gives 4.
        QTest::newRow("negative threshold counts as reached")
            << u"3"_s << u"-1"_s << u"-5"_s << 0 << u"4"_s << QString();
        // The texts read as 3, 2 and 1, so 2 correct answers reach the second.
        QTest::newRow("form: the editor's hexadecimal")
            << u"$3"_s << u"x2"_s << u"0x1"_s << 2 << u"4"_s << QString();
        QTest::newRow("form: leading blanks")
            << u" 3"_s << u" 2"_s << u" 1"_s << 3 << u"5"_s << QString();
        QTest::newRow("missing: a file without criteria")
            << QString() << QString() << QString() << 3 << QString() << missing;
        // Three correct answers would reach the one threshold present, yet an incomplete set gives
        // no mark at all.
        QTest::newRow("missing: only the first threshold")
            << u"3"_s << QString() << QString() << 3 << QString() << faulty;
        QTest::newRow("faulty: letters")
            << u"три"_s << u"2"_s << u"1"_s << 3 << QString() << faulty;
        // Blanks are accepted before a number but not after it.
        QTest::newRow("faulty: a trailing blank")
            << u"3 "_s << u"2"_s << u"1"_s << 3 << QString() << faulty;
    }

    void correctAnswers_earnTheMarkOfTheThresholds()
    {
        QFETCH(QString, five);
        QFETCH(QString, four);
        QFETCH(QString, three);
        QFETCH(int, correct);
        QFETCH(QString, mark);
        QFETCH(QString, whyNoMark);

        // A null QString becomes an empty std::string, which is how a missing threshold arrives.
        // The fourth field, the time, plays no part here.
        const GradingScheme scheme =
            gradingSchemeFrom({five.toStdString(), four.toStdString(), three.toStdString(), {}});
        QCOMPARE(markFor(scheme, correct), mark);
        QCOMPARE(scheme.whyNoMark, whyNoMark);
    }
};

QTEST_APPLESS_MAIN(TestGrading)
#include "tst_grading.moc"
