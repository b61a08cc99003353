/*
 * Checks the Windows-1251 conversions against each other and against known bytes. A string of all
 * 256 byte values goes to Unicode and back, fromUtf8 is held to the result of fromUnicode for the
 * same text, and fixed pairs pin down single letters in both directions. What the code page lacks,
 * and broken UTF-8, must come out as a question mark.
 */
#include "platform/cp1251.h"

#include <QTest>

class TestCp1251 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyByte_roundTrips()
    {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        const QString text = Cp1251::toUnicode(all);
        // One UTF-16 unit for each byte, including 0x98, to which Windows-1251 assigns no
        // character; it too must survive the way back.
        QCOMPARE(text.size(), 256);
        QVERIFY(Cp1251::canEncode(text));
        QCOMPARE(Cp1251::fromUnicode(text), all);
    }

    // From UTF-8 straight, as from the same text decoded by Qt first.
    void fromUtf8_asFromUnicode_data()
    {
        QTest::addColumn<QString>("text");
        std::string all;
        for (int b = 0; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        QTest::newRow("every byte of the code page") << Cp1251::toUnicode(all);
        QTest::newRow("two-byte letters the code page lacks") << QStringLiteral("aλé b");
        QTest::newRow("three-byte signs, held and not") << QStringLiteral("€…✓");
        QTest::newRow("four-byte emoji") << QStringLiteral("x😀y");
        QTest::newRow("empty") << QString();
    }

    void fromUtf8_asFromUnicode()
    {
        QFETCH(QString, text);
        const QByteArray utf8 = text.toUtf8();
        // The length is passed along because the first row holds a zero byte, at which a view made
        // from a bare pointer would end.
        QCOMPARE(Cp1251::fromUtf8(std::string_view(utf8.data(), std::size_t(utf8.size()))),
                 Cp1251::fromUnicode(text));
    }

    void fromUtf8_cutOrStrayBytes_becomeQuestionMarks()
    {
        // The literal is split because a hex escape takes in as many hex digits as follow, and b
        // is one. 0x80 continues a sequence that never began.
        QCOMPARE(Cp1251::fromUtf8("a\x80"
                                  "b"),
                 std::string("a?b"));
        // 0xD0 opens a two-byte sequence, but the text ends before its second byte.
        QCOMPARE(Cp1251::fromUtf8("a\xD0"), std::string("a?"));
    }

    void knownLetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QStringLiteral("Ok 1/2") << QByteArray("Ok 1/2");
        QTest::newRow("cyrillic capitals and small")
            << QStringLiteral("Ая") << QByteArray("\xC0\xFF");
        QTest::newRow("yo") << QStringLiteral("Ёё") << QByteArray("\xA8\xB8");
        QTest::newRow("numero sign") << QStringLiteral("№") << QByteArray("\xB9");
        QTest::newRow("euro and dashes") << QStringLiteral("€–—") << QByteArray("\x88\x96\x97");
        QTest::newRow("ukrainian letters")
            << QStringLiteral("ЄІЇґ") << QByteArray("\xAA\xB2\xAF\xB4");
    }

    void knownLetters()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(QByteArray::fromStdString(Cp1251::fromUnicode(text)), bytes);
        QCOMPARE(Cp1251::toUnicode(bytes.toStdString()), text);
    }

    void unknownCharacter_becomesQuestionMarkNeverSub_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("greek") << QStringLiteral("aλb") << QByteArray("a?b");
        QTest::newRow("chinese") << QStringLiteral("中") << QByteArray("?");
        // The emoji is a surrogate pair, two units in a QString, yet it must give one question
        // mark and not two.
        QTest::newRow("emoji is one character") << QStringLiteral("x😀y") << QByteArray("x?y");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    }

    void unknownCharacter_becomesQuestionMarkNeverSub()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QVERIFY(!Cp1251::canEncode(text));
        QCOMPARE(QByteArray::fromStdString(Cp1251::fromUnicode(text)), bytes);
    }
};

QTEST_APPLESS_MAIN(TestCp1251)
#include "tst_cp1251.moc"
