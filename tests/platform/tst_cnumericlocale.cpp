/*
 * Checks that ScopedCNumericLocale makes printf and strtod use a decimal point in the thread that
 * holds it and gives the comma back when it ends. Each test runs between init, which puts the
 * whole process in the Russian locale, and cleanup, which restores the locale found before.
 */
#include "platform/cnumericlocale.h"

#include <QTest>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string printed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

double read(const char *text)
{
    return std::strtod(text, nullptr);
}

} // namespace

// The process runs in the Russian locale a teacher's desktop has, whose decimal mark is a comma.
class TestCNumericLocale : public QObject
{
    Q_OBJECT

    std::string m_before;

private Q_SLOTS:
    void init()
    {
        // Copied into a string at once, because the next setlocale call may overwrite the text its
        // pointer refers to.
        m_before = std::setlocale(LC_ALL, nullptr);
        QVERIFY2(std::setlocale(LC_ALL, "ru_RU.UTF-8"),
                 "the locale ru_RU.UTF-8 is not installed: scripts/dev generates it");
        QCOMPARE(printed(12.5), std::string("12,50"));
    }

    void cleanup() { std::setlocale(LC_ALL, m_before.c_str()); }

    void insideTheScope_numbersHaveAPoint_andTheLocaleComesBackAfter()
    {
        {
            const ScopedCNumericLocale scope;
            QCOMPARE(printed(12.5), std::string("12.50"));
            QCOMPARE(read("12.5"), 12.5);
            // Only the numbers change: the rest of the locale stays the user's.
            QCOMPARE(std::string(std::setlocale(LC_ALL, nullptr)).find("ru_RU"), 0u);
        }
        QCOMPARE(printed(12.5), std::string("12,50"));
        QCOMPARE(read("12,5"), 12.5);
    }

    void nestedScopes_restoreInTurn()
    {
        const ScopedCNumericLocale outer;
        {
            const ScopedCNumericLocale inner;
            QCOMPARE(printed(0.25), std::string("0.25"));
        }
        // The end of the inner scope must bring back the outer scope's point, not the comma of the
        // process.
        QCOMPARE(printed(0.25), std::string("0.25"));
    }

    void otherThreads_keepTheUsersNumbers()
    {
        const ScopedCNumericLocale scope;
        std::string elsewhere;
        // Joined before elsewhere is read, so the two threads never touch the string at once.
        std::thread([&] { elsewhere = printed(0.5); }).join();
        QCOMPARE(elsewhere, std::string("0,50"));
        QCOMPARE(printed(0.5), std::string("0.50"));
    }
};

QTEST_GUILESS_MAIN(TestCNumericLocale)
#include "tst_cnumericlocale.moc"
