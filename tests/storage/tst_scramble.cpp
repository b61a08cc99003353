/*
 * Tests Scramble on bytes in memory: scrambled text must hold no byte that ends a line or the
 * file, a second pass must restore the original, and the result must equal that of
 * TestFileBytes::xorMask.
 */
#include "storage/testfile.h"

#include "testfilebytes.h"

#include <QTest>

class TestScramble : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyLineByte_neverBecomesLineEndOrEndOfFile()
    {
        // Control bytes other than tab, LF and CR are left out, so the test promises nothing about
        // them.
        std::string lineBytes = "\t\n\r";
        for (int b = 32; b < 256; ++b)
            lineBytes.push_back(static_cast<char>(b));
        const std::string scrambled = Scramble(lineBytes);
        QCOMPARE(scrambled.size(), lineBytes.size());
        for (std::size_t i = 0; i < scrambled.size(); ++i) {
            const auto out = static_cast<unsigned char>(scrambled[i]);
            // 10 is LF, 13 is CR and 26 is Ctrl-Z, the DOS end-of-file mark.
            if (out == 10 || out == 13 || out == 26)
                QFAIL(qPrintable(QStringLiteral("byte %1 scrambles to %2")
                                     .arg(static_cast<unsigned char>(lineBytes[i]))
                                     .arg(out)));
        }
    }

    void everyByte_scrambledTwice_isItself()
    {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        QCOMPARE(Scramble(Scramble(all)), all);
    }

    void scramble_usesTheDocumentedMask()
    {
        const QByteArray plain = TestFileBytes::cp1251(u"Ab Вопрос:\t\r\n");
        QCOMPARE(QByteArray::fromStdString(Scramble(plain.toStdString())),
                 TestFileBytes::xorMask(plain));
        QCOMPARE(Scramble({}), std::string());
    }
};

QTEST_APPLESS_MAIN(TestScramble)
#include "tst_scramble.moc"
