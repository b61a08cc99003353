/*
 * Feeds sets of grade thresholds and a time to Workflow::ValidateCriteria() and checks the message
 * it returns. The rows fix the order of the rules: the threshold for 5 must be a number, then not
 * above the question count, then 4 must be a number below it, then 3 one below 4, and last the
 * time must be a number or empty. The first rule broken decides the message, so rows that break
 * two rules show which comes first.
 */
#include "workflow/criteriarules.h"

#include "platform/cp1251.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Rules 1, 3 and 4 share this text, so the message cannot tell them apart; the tag of a row says
// which is meant.
const QString wrongCriteria = u"Неверно заполнены критерии оценки"_s;
// The texts are compared exactly, with a lone carriage return between lines.
const QString wrongTime = u"Неверно введено время.\rДолжно быть введено одно целое или дробное "
                          u"число.\rЦелая числа от дробной отделяется точкой."_s;

// The number shown is the question count, not the threshold: 11 of 10 gives 10.
QString tooMany(int questionCount)
{
    return u"Количество вопросов в Вашем тесте - %1.\rКоличество правильных ответов не может "
           u"привышать этого числа."_s.arg(questionCount);
}

} // namespace

class TestCriteriaRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validateCriteria_firstBrokenRuleGivesItsMessage_data()
    {
        QTest::addColumn<QString>("five");
        QTest::addColumn<QString>("four");
        QTest::addColumn<QString>("three");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("questionCount");
        // Empty: the criteria pass.
        QTest::addColumn<QString>("message");
        auto row = [](const char *tag, const QString &five, const QString &four,
                      const QString &three, const QString &time, int count,
                      const QString &message = QString()) {
            QTest::newRow(tag) << five << four << three << time << count << message;
        };

        row("nominal: 10/8/6 of 10, no time", u"10"_s, u"8"_s, u"6"_s, {}, 10);
        row("nominal: 3/2/1 and half a minute", u"3"_s, u"2"_s, u"1"_s, u"0.5"_s, 3);
        row("boundary: 5 for one question less than the test has", u"9"_s, u"8"_s, u"6"_s, {}, 10);
        // Falling order is enough here: 3, 0, -1 passes though the last is below zero.
        row("boundary: zero and negative thresholds", u"3"_s, u"0"_s, u"-1"_s, {}, 10);
        row("boundary: blanks before a number", u" 8"_s, u"  6"_s, u"   4"_s, {}, 10);
        // Three hexadecimal prefixes are understood: $A is 10, 0x8 is 8 and x6 is 6, so this row
        // is 10/8/6 of 10.
        row("boundary: a hexadecimal threshold", u"$A"_s, u"0x8"_s, u"x6"_s, {}, 10);
        row("boundary: the most questions", u"65535"_s, u"2"_s, u"1"_s, {}, 65535);

        row("rule 1: empty 5", {}, u"8"_s, u"6"_s, {}, 10, wrongCriteria);
        // With a count of 0 any positive number would be too many; the letters are refused before
        // that comparison.
        row("rule 1: letters in 5, before the count", u"десять"_s, u"8"_s, u"6"_s, {}, 0,
            wrongCriteria);
        row("rule 1: a blank after 8 is no number", u"8 "_s, u"6"_s, u"4"_s, {}, 10, wrongCriteria);
        // 2147483648 is one more than the largest signed 32-bit integer, so it counts as no number
        // rather than as too many for 10.
        row("rule 1: beyond 32 bits", u"2147483648"_s, u"8"_s, u"6"_s, {}, 10, wrongCriteria);
        row("rule 1 before the time rule", u"x"_s, u"8"_s, u"6"_s, u"0,5"_s, 10, wrongCriteria);

        row("rule 2: 11/8/6 of 10", u"11"_s, u"8"_s, u"6"_s, {}, 10, tooMany(10));
        row("rule 2 before rule 3: 11 over an empty 4", u"11"_s, {}, u"6"_s, {}, 10, tooMany(10));
        row("rule 2: any number over one question", u"2"_s, u"1"_s, u"0"_s, {}, 1, tooMany(1));

        row("rule 3: 8/8/6, not falling", u"8"_s, u"8"_s, u"6"_s, {}, 10, wrongCriteria);
        row("rule 3: 4 over 5", u"6"_s, u"8"_s, u"4"_s, {}, 10, wrongCriteria);
        row("rule 3: letters in 4", u"8"_s, u"six"_s, u"4"_s, {}, 10, wrongCriteria);
        row("rule 3: a blank after 6", u"8"_s, u"6 "_s, u"4"_s, {}, 10, wrongCriteria);

        row("rule 4: 8/6/6, not falling", u"8"_s, u"6"_s, u"6"_s, {}, 10, wrongCriteria);
        row("rule 4: 8/6 and an empty 3", u"8"_s, u"6"_s, {}, {}, 10, wrongCriteria);
        // 7 is not below 6, so the bad time "abc" goes unreported.
        row("rule 4 before the time rule", u"8"_s, u"6"_s, u"7"_s, u"abc"_s, 10, wrongCriteria);

        row("time: a point at the start", u"3"_s, u"2"_s, u"1"_s, u".5"_s, 3);
        row("time: a point at the end", u"3"_s, u"2"_s, u"1"_s, u"5."_s, 3);
        row("time: an exponent", u"3"_s, u"2"_s, u"1"_s, u"1e1"_s, 3);
        row("time: negative", u"3"_s, u"2"_s, u"1"_s, u"-2"_s, 3);
        // Blanks are accepted before the time and refused after it, as with the thresholds.
        row("time: blanks before it", u"3"_s, u"2"_s, u"1"_s, u"  3"_s, 3);
        row("time: a comma", u"3"_s, u"2"_s, u"1"_s, u"0,5"_s, 3, wrongTime);
        row("time: a blank after it", u"3"_s, u"2"_s, u"1"_s, u"3 "_s, 3, wrongTime);
        row("time: only blanks", u"3"_s, u"2"_s, u"1"_s, u" "_s, 3, wrongTime);
        row("time: words", u"3"_s, u"2"_s, u"1"_s, u"три"_s, 3, wrongTime);
    }

    void validateCriteria_firstBrokenRuleGivesItsMessage()
    {
        QFETCH(QString, five);
        QFETCH(QString, four);
        QFETCH(QString, three);
        QFETCH(QString, time);
        QFETCH(int, questionCount);
        QFETCH(QString, message);
        const Criteria criteria{Cp1251::fromUnicode(five), Cp1251::fromUnicode(four),
                                Cp1251::fromUnicode(three), Cp1251::fromUnicode(time)};
        const Workflow::CriteriaCheck check =
            Workflow::ValidateCriteria(criteria, std::uint16_t(questionCount));
        QCOMPARE(check.message, message);
        // The flag and the message must agree: a passing check has no message and a failing one
        // has.
        QCOMPARE(check.valid, message.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCriteriaRules)
#include "tst_criteriarules.moc"
