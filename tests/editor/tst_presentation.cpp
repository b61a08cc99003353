/*
 * Checks applyPresentation() by applying a small table to real widgets and reading their
 * properties back. A row pairs a list of controls with one cell per presentation, and the chosen
 * presentation picks the cell that is applied to the controls of that row. The widgets live as
 * long as the test object, so init() puts back known hints and read-only flags before each test.
 */
#include "editor/presentation.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ControlStates;

// The one function that sets a presentation, on a table of real controls of each kind.
class TestPresentation : public QObject
{
    Q_OBJECT

private:
    QPushButton m_button{u"before"_s};
    QAction m_item{u"before"_s};
    QLineEdit m_line;
    QPlainTextEdit m_memo;

    QList<PresentationRow> table()
    {
        // The cells stand in the order StartUp, Editing, EditingCaptions: for Editing the first
        // row gives "Выход" with its hint, the second read-only, the third disabled.
        return {
            {{&m_button, &m_item},
             {labelled(u"Сохранить"_s), labelled(u"Выход"_s, u"Выход из программы"_s), unchanged}},
            {{&m_line, &m_memo}, {writable(), readOnly(), unchanged}},
            {{&m_button, &m_item}, {enabled(), disabled(), unchanged}},
        };
    }

private Q_SLOTS:
    void init()
    {
        // A button and an action have only QObject as a common base, so the hint is set by its
        // property name.
        for (QObject *control :
             {static_cast<QObject *>(&m_button), static_cast<QObject *>(&m_item)})
            control->setProperty("toolTip", u"old hint"_s);
        m_line.setReadOnly(true);
        m_memo.setReadOnly(true);
    }

    void presentation_setsEveryCellOfItsColumn()
    {
        applyPresentation(table(), Presentation::Editing);
        QCOMPARE(m_button.text(), u"Выход"_s);
        QCOMPARE(m_item.text(), u"Выход"_s);
        QCOMPARE(m_button.toolTip(), u"Выход из программы"_s);
        QCOMPARE(m_item.toolTip(), u"Выход из программы"_s);
        QVERIFY(m_line.isReadOnly() && m_memo.isReadOnly());
        QVERIFY(!m_button.isEnabled() && !m_item.isEnabled());

        applyPresentation(table(), Presentation::StartUp);
        QCOMPARE(m_button.text(), u"Сохранить"_s);
        QCOMPARE(m_item.text(), u"Сохранить"_s);
        // A caption without a hint takes the hint away (a menu item then shows its caption).
        QVERIFY(m_button.toolTip().isEmpty());
        QCOMPARE(m_item.toolTip(), u"Сохранить"_s);
        QVERIFY(!m_line.isReadOnly() && !m_memo.isReadOnly());
        QVERIFY(m_button.isEnabled() && m_item.isEnabled());
    }

    void unchangedCells_leaveTheControlsAsTheyWere()
    {
        applyPresentation(table(), Presentation::Editing);
        // The third cell is unchanged in each row, so the values left by Editing must survive.
        applyPresentation(table(), Presentation::EditingCaptions);
        QCOMPARE(m_button.text(), u"Выход"_s);
        QCOMPARE(m_item.toolTip(), u"Выход из программы"_s);
        QVERIFY(m_line.isReadOnly() && m_memo.isReadOnly());
        QVERIFY(!m_button.isEnabled() && !m_item.isEnabled());
    }
};

QTEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
