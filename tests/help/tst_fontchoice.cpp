/*
 * Checks what FontChoice returns and which font it starts from, with ScriptedPrompts answering in
 * place of a user. The answers are queued first, the same FontChoice is then run three times, and
 * the recorded offers are compared last.
 */
#include "help/fontchoice.h"
#include "scriptedprompts.h"

#include <QFontInfo>
#include <QTest>

using namespace Qt::StringLiterals;

class TestFontChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowsLook::applyToApplication(); }

    void dialog_startsFromMsSansSerif8ThenFromTheLastConfirmedFont()
    {
        ScriptedPrompts prompts;
        // Differs from the starting font in family, size, weight and slant, so the two cannot be
        // mistaken for each other.
        const QFont chosen(u"Liberation Serif"_s, 12, QFont::Bold, true);
        prompts.expectFont(chosen);
        prompts.expectFont(std::nullopt);
        prompts.expectFont(std::nullopt);
        FontChoice choice;

        QCOMPARE(choice.execute(prompts), chosen);
        QVERIFY(!choice.execute(prompts));
        // A second cancelling shows that the first one did not reset the remembered font.
        QVERIFY(!choice.execute(prompts));
        prompts.verifyAllShown();

        const QList<ScriptedPrompts::FontOffer> offers = prompts.fontOffers();
        QCOMPARE(offers.size(), 3);
        const QFont first = offers[0].initial;
        QCOMPARE(first.family(), u"MS Sans Serif"_s);
        // family() gives the name asked for, QFontInfo the face the system really found, so this
        // line depends on the installed fonts and substitutions.
        QCOMPARE(QFontInfo(first).family(), u"Liberation Sans"_s);
        QCOMPARE(first.pointSize(), 8);
        QVERIFY(!first.bold());
        QVERIFY(!first.italic());
        QCOMPARE(offers[1].initial, chosen);
        // A cancelled dialog leaves the last confirmed font in place.
        QCOMPARE(offers[2].initial, chosen);
        for (const ScriptedPrompts::FontOffer &offer : offers) {
            QCOMPARE(offer.minPointSize, 8);
            QCOMPARE(offer.maxPointSize, 14);
        }
    }
};

QTEST_MAIN(TestFontChoice)
#include "tst_fontchoice.moc"
