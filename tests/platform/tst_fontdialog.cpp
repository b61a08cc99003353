/*
 * Drives the font dialog with real clicks and keys, and checks both what its lists show and which
 * font comes out. Some tests build LimitedFontDialog directly and read its lists, which are found
 * by the object names "families", "styles" and "sizes". The others go through
 * QtPrompts::chooseFont, which does not return until the dialog closes; they first call
 * whenDialogShows, whose timer then runs the answer inside the open dialog. A font comes back on
 * OK or Enter, and nothing after a cancel.
 */
#include "platform/fontdialog.h"
#include "platform/qtprompts.h"
#include "platform/windowslook.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Both limits are themselves offered, so the list holds 14 - 8 + 1 = 7 sizes. The sizes written
// out in the tests must change along with these two.
constexpr int minPointSize = 8;
constexpr int maxPointSize = 14;

// Gives null when no list has that object name, and the callers use the result unchecked, so a
// renamed list in the dialog breaks these tests.
QListWidget *list(const QDialog *dialog, const QString &name)
{
    return dialog->findChild<QListWidget *>(name);
}

QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

// With no current entry the result is an empty string, which then fails the comparison with the
// expected name instead of crashing.
QString current(const QDialog *dialog, const QString &name)
{
    const QListWidgetItem *item = list(dialog, name)->currentItem();
    return item ? item->text() : QString();
}

// Clicks the entry as a user would, scrolled into sight first.
bool pick(const QDialog *dialog, const QString &name, const QString &text)
{
    QListWidget *choices = list(dialog, name);
    // The match must be exact and single: a missing or doubled entry makes pick fail before it
    // clicks.
    const QList<QListWidgetItem *> found = choices->findItems(text, Qt::MatchExactly);
    if (found.size() != 1)
        return false;
    choices->scrollToItem(found.first());
    // The click goes to the viewport, since visualItemRect is in its coordinates and an item view
    // takes its mouse events there.
    QTest::mouseClick(choices->viewport(), Qt::LeftButton, {},
                      choices->visualItemRect(found.first()).center());
    // Tells whether the entry ended up current, so picking one that already was current succeeds
    // too.
    return choices->currentItem() == found.first();
}

QPushButton *button(const QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>()->button(which);
}

// A failed check inside answer leaves the dialog open; it is then cancelled so that the test
// can go on to report it.
void whenDialogShows(std::function<void(QDialog *)> answer)
{
    // Must be set up before the call that opens the dialog. The timer cannot fire until an event
    // loop runs, and the next one to run is the dialog's own, by which time it is the active modal
    // widget.
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(dialog);
        // After a successful answer the dialog is already hidden, and rejecting it then would undo
        // an accepted choice.
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

class TestFontDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { WindowsLook::applyToApplication(); }

    void sizes_areOnlyThoseWithinTheLimits_data()
    {
        QTest::addColumn<QFont>("initial");
        QTest::addColumn<QString>("selected");
        QTest::newRow("the editor's start: MS Sans Serif 8")
            << QFont(u"MS Sans Serif"_s, 8) << u"8"_s;
        QTest::newRow("a size below the limits") << QFont(u"Liberation Sans"_s, 6) << u"8"_s;
        QTest::newRow("a size above the limits") << QFont(u"Liberation Serif"_s, 20) << u"14"_s;
        QFont pixelSized(u"Liberation Mono"_s);
        // A font sized in pixels reports a point size of -1. Simply forcing that into the limits
        // would select 8, whereas 40 pixels must select 14.
        pixelSized.setPixelSize(40);
        QTest::newRow("a size in pixels") << pixelSized << u"14"_s;
    }

    void sizes_areOnlyThoseWithinTheLimits()
    {
        QFETCH(QFont, initial);
        QFETCH(QString, selected);
        LimitedFontDialog dialog(initial, minPointSize, maxPointSize);
        const QStringList offered{u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"12"_s, u"13"_s, u"14"_s};
        QCOMPARE(texts(list(&dialog, u"sizes"_s)), offered);
        QCOMPARE(current(&dialog, u"sizes"_s), selected);
        QCOMPARE(dialog.selectedFont().pointSize(), selected.toInt());
    }

    // Bitmap faces and faces with sizes of their own must not widen the list either.
    void sizes_stayWithinTheLimitsForEveryFamilyAndStyle()
    {
        LimitedFontDialog dialog(WindowsLook::defaultFont(), minPointSize, maxPointSize);
        QListWidget *families = list(&dialog, u"families"_s);
        QListWidget *styles = list(&dialog, u"styles"_s);
        for (int family = 0; family < families->count(); ++family) {
            families->setCurrentRow(family);
            // The styles are counted after the family row is set, so the loop covers what the list
            // shows for that family.
            for (int style = 0; style < styles->count(); ++style) {
                styles->setCurrentRow(style);
                const QString where =
                    families->currentItem()->text() + u", "_s + styles->currentItem()->text();
                QVERIFY2(list(&dialog, u"sizes"_s)->count() == maxPointSize - minPointSize + 1,
                         qPrintable(where));
                const int size = dialog.selectedFont().pointSize();
                QVERIFY2(size >= minPointSize && size <= maxPointSize, qPrintable(where));
            }
        }
    }

    void initialFont_isTheSelection_data()
    {
        QTest::addColumn<QFont>("initial");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("style");
        QTest::newRow("a substituted family under its own name")
            << QFont(u"MS Sans Serif"_s, 8) << u"MS Sans Serif"_s << u"Обычный"_s;
        QTest::newRow("bold italic") << QFont(u"Liberation Serif"_s, 12, QFont::Bold, true)
                                     << u"Liberation Serif"_s << u"Полужирный курсив"_s;
        QTest::newRow("italic") << QFont(u"Liberation Mono"_s, 9, QFont::Normal, true)
                                << u"Liberation Mono"_s << u"Курсив"_s;
        QTest::newRow("bold") << QFont(u"Liberation Sans"_s, 10, QFont::Bold)
                              << u"Liberation Sans"_s << u"Полужирный"_s;
    }

    void initialFont_isTheSelection()
    {
        QFETCH(QFont, initial);
        QFETCH(QString, family);
        QFETCH(QString, style);
        LimitedFontDialog dialog(initial, minPointSize, maxPointSize);
        QCOMPARE(current(&dialog, u"families"_s), family);
        QCOMPARE(current(&dialog, u"styles"_s), style);
        QCOMPARE(current(&dialog, u"sizes"_s), QString::number(initial.pointSize()));

        // Nothing was touched in the dialog, so the font must come back as it went in, with the
        // family under the name asked for.
        const QFont unchanged = dialog.selectedFont();
        QCOMPARE(unchanged.family(), initial.family());
        QCOMPARE(unchanged.pointSize(), initial.pointSize());
        QCOMPARE(unchanged.bold(), initial.bold());
        QCOMPARE(unchanged.italic(), initial.italic());
    }

    void ok_givesTheClickedFamilyStyleAndSize_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // The family that really draws the text, as QFontInfo tells it, while QFont::family keeps
        // the name asked for. For "MS Sans Serif" the two differ: Liberation Sans draws it.
        QTest::addColumn<QString>("drawnBy");
        QTest::newRow("serif bold 12") << u"Liberation Serif"_s << u"Полужирный"_s << 12 << true
                                       << false << u"Liberation Serif"_s;
        QTest::newRow("mono italic 9")
            << u"Liberation Mono"_s << u"Курсив"_s << 9 << false << true << u"Liberation Mono"_s;
        QTest::newRow("back to MS Sans Serif, regular 14")
            << u"MS Sans Serif"_s << u"Обычный"_s << 14 << false << false << u"Liberation Sans"_s;
    }

    void ok_givesTheClickedFamilyStyleAndSize()
    {
        QFETCH(QString, family);
        QFETCH(QString, style);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, drawnBy);
        whenDialogShows([=](QDialog *dialog) {
            QVERIFY(pick(dialog, u"families"_s, family));
            QVERIFY(pick(dialog, u"styles"_s, style));
            QVERIFY(pick(dialog, u"sizes"_s, QString::number(size)));
            // The preview draws what OK would give.
            const QFont preview = dialog->findChild<QLabel *>(u"preview"_s)->font();
            QCOMPARE(QFontInfo(preview).family(), drawnBy);
            QCOMPARE(preview.pointSize(), size);
            button(dialog, QDialogButtonBox::Ok)->click();
        });
        QtPrompts prompts;
        // The start is Liberation Sans, bold italic, 10, which shares no family, style or size
        // with any row, so a click that had no effect cannot pass unnoticed.
        const std::optional<QFont> chosen = prompts.chooseFont(
            QFont(u"Liberation Sans"_s, 10, QFont::Bold, true), minPointSize, maxPointSize);
        // Also fails when a pick went wrong: a QVERIFY inside the answer leaves just the lambda,
        // the dialog is cancelled and no font comes back.
        QVERIFY(chosen);
        QCOMPARE(chosen->family(), family);
        QCOMPARE(chosen->pointSize(), size);
        QCOMPARE(chosen->bold(), bold);
        QCOMPARE(chosen->italic(), italic);
        QCOMPARE(QFontInfo(*chosen).family(), drawnBy);
    }

    void anotherFamily_keepsTheStyleTheUserPicked()
    {
        LimitedFontDialog dialog(WindowsLook::defaultFont(), minPointSize, maxPointSize);
        // Shown without a modal loop, so the test can click and check in turn while the dialog
        // stays open.
        dialog.show();
        QVERIFY(pick(&dialog, u"styles"_s, u"Полужирный курсив"_s));
        // The style is picked once and must survive two changes of family, not merely the first.
        QVERIFY(pick(&dialog, u"families"_s, u"Liberation Serif"_s));
        QCOMPARE(current(&dialog, u"styles"_s), u"Полужирный курсив"_s);
        QVERIFY(pick(&dialog, u"families"_s, u"Liberation Mono"_s));
        QCOMPARE(current(&dialog, u"styles"_s), u"Полужирный курсив"_s);
    }

    void cancelling_choosesNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel clicked") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }

    void cancelling_choosesNothing()
    {
        QFETCH(int, how);
        whenDialogShows([how](QDialog *dialog) {
            // A size is picked first, so that there is a change for the cancel to throw away.
            QVERIFY(pick(dialog, u"sizes"_s, u"12"_s));
            if (how == 0)
                button(dialog, QDialogButtonBox::Cancel)->click();
            else if (how == 1)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
        QtPrompts prompts;
        QVERIFY(!prompts.chooseFont(WindowsLook::defaultFont(), minPointSize, maxPointSize));
    }

    void enter_confirmsTheSelection()
    {
        whenDialogShows([](QDialog *dialog) {
            QVERIFY(pick(dialog, u"sizes"_s, u"11"_s));
            // Return goes to the list just clicked, not to the dialog, so this also shows that the
            // list does not swallow the key.
            QTest::keyClick(list(dialog, u"sizes"_s), Qt::Key_Return);
        });
        QtPrompts prompts;
        const std::optional<QFont> chosen =
            prompts.chooseFont(WindowsLook::defaultFont(), minPointSize, maxPointSize);
        QVERIFY(chosen);
        QCOMPARE(chosen->pointSize(), 11);
    }
};

QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
