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
        QCOMPARE(text.size(), 256);
        QVERIFY(Cp1251::canEncode(text));
        QCOMPARE(Cp1251::fromUnicode(text), all);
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
