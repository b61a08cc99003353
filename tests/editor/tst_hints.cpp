/*
 * Raises tooltips by hand and checks where they land and when they appear. A helper sends a
 * control the event that a resting pointer would cause, another finds the hint window, and screen
 * rectangles are compared to see what it covers. The tests deal with the time box on a finished
 * test's screen and with a title too long for its label.
 */
#include "editor/shadowlabel.h"
#include "editorfixture.h"
#include "finishedtest.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// The hint on screen, or nothing.
QWidget *shownHint()
{
    // QTipLabel is Qt's own private class for the tooltip window, so it is recognised by its class
    // name.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QRect onScreen(const QWidget *control)
{
    return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

// The pointer rests over the control at point, as the hint's timer has it.
void hover(QWidget *control, QPoint point)
{
    // Sent directly, so no wake-up delay has to be waited out.
    QHelpEvent event(QEvent::ToolTip, point, control->mapToGlobal(point));
    QApplication::sendEvent(control, &event);
}

} // namespace

// Hints that help without getting in the way.
class TestHints : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

private Q_SLOTS:
    void initTestCase() { EditorFixture::prepareApplication(); }
    void init() { QVERIFY(m_editor.start()); }
    void cleanup()
    {
        // The tooltip belongs to the application, not to the editor window, so it is dismissed
        // separately.
        QToolTip::hideText();
        m_editor.finish();
    }

    void timeBoxHint_coversNoButtonOfTheCriteriaBox_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::newRow("pointer at the box's left") << QPoint(3, 10);
        QTest::newRow("pointer at the box's right") << QPoint(72, 18);
    }

    void timeBoxHint_coversNoButtonOfTheCriteriaBox()
    {
        QFETCH(QPoint, pointer);
        QVERIFY(FinishedTest::finish(m_editor, u"Дроби"_s, {u"Первый"_s}));
        auto *time = m_editor.control<QWidget>(u"Edit10"_s);
        hover(time, pointer);

        QWidget *hint = shownHint();
        // Needed before onScreen(hint), which would follow a null pointer.
        QVERIFY(hint);
        QCOMPARE(QToolTip::text(), time->toolTip());
        for (const QString &button : {u"Button5"_s, u"Button2"_s}) {
            QVERIFY2(!onScreen(hint).intersects(onScreen(m_editor.control<QWidget>(button))),
                     qPrintable(button));
        }
        QVERIFY(!onScreen(hint).intersects(onScreen(time)));
    }

    void testTitle_tooLongForTheWindow_losesItsMiddleAndIsShownWholeAsItsHint_data()
    {
        // The long name has 83 characters with середина in the middle, where a cut from the centre
        // must take it out.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short: shown whole, no hint") << u"Дроби"_s << false;
        QTest::newRow("long: both ends shown")
            << (u"Начало "_s + QString(30, u'ж') + u" середина "_s + QString(30, u'ш') +
                u" конец"_s)
            << true;
    }

    void testTitle_tooLongForTheWindow_losesItsMiddleAndIsShownWholeAsItsHint()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        QVERIFY(m_editor.nameTest(name));
        m_editor.form().showNormal();
        auto *title = m_editor.control<ShadowLabel>(u"RxLabel2"_s);
        QCOMPARE(title->text(), name);

        // text() keeps the whole name; shownText() is what is drawn, at most as wide as the
        // label's contents.
        const QString shown = title->shownText();
        QCOMPARE(shown != name, cut);
        QVERIFY(title->fontMetrics().horizontalAdvance(shown) <= title->contentsRect().width());
        if (cut) {
            QVERIFY(shown.startsWith(u"Начало"_s));
            QVERIFY(shown.endsWith(u"конец"_s));
            QVERIFY(!shown.contains(u"середина"_s));
        }
        hover(title, title->rect().center());
        // A title shown whole needs no hint, so one may appear only when the name was cut.
        QCOMPARE(shownHint() != nullptr, cut);
        if (cut)
            QCOMPARE(QToolTip::text(), name);
    }
};

QTEST_MAIN(TestHints)
#include "tst_hints.moc"
