/*
 * Checks two readers of typed numbers against tables of texts: toInt32, which yields a value or
 * nothing, and isTimeText, which only judges the shape of a text. Qt Test runs each test once for
 * every row that its _data twin adds. Texts are held as QByteArray and handed over as a pointer
 * with a length, so their end is given by the length and not by a terminating zero.
 */
#include "platform/numbers.h"

#include <QTest>

#include <limits>

class TestNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows add up to one grammar: blanks, at most one sign, an optional hexadecimal prefix ($,
    // x, X, 0x or 0X), then digits up to the very last character. Blanks are allowed in front
    // only, and the sign stands before the prefix, so "-$10" is -16 while "$-1" is refused.
    void toInt32_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<int>("value");

        // Taken from the type because -2147483648 written out is a minus applied to 2147483648,
        // which does not fit an int.
        const int lowest = std::numeric_limits<std::int32_t>::min();
        const int highest = std::numeric_limits<std::int32_t>::max();

        QTest::newRow("decimal") << QByteArray("42") << true << 42;
        QTest::newRow("zero") << QByteArray("0") << true << 0;
        QTest::newRow("leading zeros") << QByteArray("007") << true << 7;
        QTest::newRow("plus sign") << QByteArray("+5") << true << 5;
        QTest::newRow("minus sign") << QByteArray("-5") << true << -5;
        QTest::newRow("minus zero") << QByteArray("-0") << true << 0;
        QTest::newRow("leading blanks") << QByteArray("   12") << true << 12;
        QTest::newRow("blanks before sign") << QByteArray("  -3") << true << -3;
        QTest::newRow("highest") << QByteArray("2147483647") << true << highest;
        QTest::newRow("lowest") << QByteArray("-2147483648") << true << lowest;
        // Leading zeros do not count towards the range: the limit is on the value, not on the
        // number of characters.
        QTest::newRow("highest with leading zeros")
            << QByteArray("0000002147483647") << true << highest;

        // Hexadecimal values by hand: $1F is 1 * 16 + 15 = 31, and $aB further down is 10 * 16 +
        // 11 = 171.
        QTest::newRow("hex dollar") << QByteArray("$1F") << true << 31;
        QTest::newRow("hex x") << QByteArray("x10") << true << 16;
        QTest::newRow("hex capital X") << QByteArray("X10") << true << 16;
        QTest::newRow("hex 0x") << QByteArray("0x2a") << true << 42;
        QTest::newRow("hex 0X capital digits") << QByteArray("0XFF") << true << 255;
        QTest::newRow("hex mixed case digits") << QByteArray("$aB") << true << 171;
        QTest::newRow("hex with minus before prefix") << QByteArray("-$10") << true << -16;
        QTest::newRow("hex with plus before 0x") << QByteArray("+0x10") << true << 16;
        QTest::newRow("hex after blanks") << QByteArray("  $2") << true << 2;
        QTest::newRow("hex highest positive") << QByteArray("$7FFFFFFF") << true << highest;
        // Hexadecimal digits are taken as a 32-bit pattern, not as a magnitude. FFFFFFFF has all
        // bits set, which is -1 in two's complement, although 4294967295 in decimal would be out
        // of range.
        QTest::newRow("hex pattern FFFFFFFF is -1") << QByteArray("$FFFFFFFF") << true << -1;
        QTest::newRow("hex pattern 80000000 is lowest")
            << QByteArray("$80000000") << true << lowest;
        // Negating the pattern 80000000 in 32 bits gives the same pattern again, so the minus
        // changes nothing and the result is still the lowest value.
        QTest::newRow("hex minus pattern 80000000 stays lowest")
            << QByteArray("-$80000000") << true << lowest;
        // The pattern is read first, giving -1, and the minus is applied afterwards, giving 1.
        QTest::newRow("hex minus pattern FFFFFFFF is 1") << QByteArray("-$FFFFFFFF") << true << 1;
        QTest::newRow("hex leading zeros beyond eight digits")
            << QByteArray("$000000000001") << true << 1;

        // From here on every row is refused. Their 0 is a filler that the test does not compare.
        QTest::newRow("empty") << QByteArray("") << false << 0;
        QTest::newRow("blanks only") << QByteArray("   ") << false << 0;
        QTest::newRow("trailing blank") << QByteArray("5 ") << false << 0;
        QTest::newRow("blank between sign and digits") << QByteArray("- 5") << false << 0;
        QTest::newRow("sign only") << QByteArray("-") << false << 0;
        QTest::newRow("two signs") << QByteArray("+-5") << false << 0;
        QTest::newRow("letters") << QByteArray("abc") << false << 0;
        QTest::newRow("digits then letter") << QByteArray("12a") << false << 0;
        QTest::newRow("decimal point") << QByteArray("1.5") << false << 0;
        QTest::newRow("tab before digits") << QByteArray("\t5") << false << 0;
        // One above the highest value; the next row is one below the lowest. Both must be refused,
        // not wrapped or clamped.
        QTest::newRow("decimal overflow") << QByteArray("2147483648") << false << 0;
        QTest::newRow("decimal underflow") << QByteArray("-2147483649") << false << 0;
        QTest::newRow("far too long") << QByteArray("99999999999999999999") << false << 0;
        QTest::newRow("hex prefix only") << QByteArray("$") << false << 0;
        QTest::newRow("hex 0x only") << QByteArray("0x") << false << 0;
        QTest::newRow("hex x only") << QByteArray("x") << false << 0;
        QTest::newRow("hex non-digit") << QByteArray("$1G") << false << 0;
        QTest::newRow("hex sign after prefix") << QByteArray("$-1") << false << 0;
        // This is 2 to the power of 32, which needs 33 bits. Compare the accepted row of twelve
        // digits, where the surplus digits are zeros.
        QTest::newRow("hex overflow nine digits") << QByteArray("$100000000") << false << 0;
        QTest::newRow("hex trailing blank") << QByteArray("$1 ") << false << 0;
        QTest::newRow("hex two prefixes") << QByteArray("$0x1") << false << 0;
        // A byte above 0x7F is negative where char is signed. It must fail the digit check like a
        // letter does.
        QTest::newRow("cyrillic digit look-alike") << QByteArray("1\xCE") << false << 0;
    }

    void toInt32()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, isNumber);
        QFETCH(int, value);
        const std::optional<std::int32_t> result =
            Numbers::toInt32(std::string_view(text.constData(), text.size()));
        // Compared before the value is read: a mismatch ends the test here, so an empty optional
        // is not dereferenced below.
        QCOMPARE(result.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*result, value);
    }

    // The accepted shape is loose: blanks, at most one sign, digits with at most one point, and an
    // exponent that needs at least one digit of its own. Digits before the exponent are not
    // required, so a caller cannot take acceptance as proof that the text holds a usable number.
    void isTimeText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("fraction") << QByteArray("0.5") << true;
        QTest::newRow("whole") << QByteArray("2") << true;
        QTest::newRow("no whole part") << QByteArray(".5") << true;
        QTest::newRow("no fraction digits") << QByteArray("5.") << true;
        QTest::newRow("exponent") << QByteArray("1e1") << true;
        QTest::newRow("capital exponent with sign") << QByteArray("2.5E-3") << true;
        QTest::newRow("exponent with plus") << QByteArray("1e+10") << true;
        QTest::newRow("negative") << QByteArray("-2") << true;
        QTest::newRow("plus") << QByteArray("+1.5") << true;
        QTest::newRow("leading blanks") << QByteArray("  1.5") << true;
        // A point alone is enough, as is "e5" in the next row, while a sign alone or an "e" alone
        // is not.
        QTest::newRow("lone point") << QByteArray(".") << true;
        QTest::newRow("exponent without digits before") << QByteArray("e5") << true;
        QTest::newRow("sign and point") << QByteArray("-.") << true;
        QTest::newRow("zero") << QByteArray("0") << true;

        // The decimal separator is the point only.
        QTest::newRow("comma") << QByteArray("0,5") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("blanks only") << QByteArray("  ") << false;
        QTest::newRow("sign only") << QByteArray("+") << false;
        QTest::newRow("blanks and sign only") << QByteArray("  -") << false;
        QTest::newRow("trailing blank") << QByteArray("5 ") << false;
        QTest::newRow("exponent without digits") << QByteArray("1e") << false;
        QTest::newRow("exponent sign without digits") << QByteArray("1e+") << false;
        QTest::newRow("lone exponent letter") << QByteArray("e") << false;
        QTest::newRow("two points") << QByteArray("1.2.3") << false;
        QTest::newRow("two signs") << QByteArray("--1") << false;
        QTest::newRow("fractional exponent") << QByteArray("1e1.5") << false;
        QTest::newRow("letters") << QByteArray("abc") << false;
        // The prefixes that toInt32 takes are not part of this grammar.
        QTest::newRow("hexadecimal") << QByteArray("$10") << false;
        QTest::newRow("unit after number") << QByteArray("5min") << false;
        QTest::newRow("blank inside") << QByteArray("1 .5") << false;
    }

    void isTimeText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, accepted);
        QCOMPARE(Numbers::isTimeText(std::string_view(text.constData(), text.size())), accepted);
    }
};

// Both functions are plain calls on text, so no application object or event loop is set up.
QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
