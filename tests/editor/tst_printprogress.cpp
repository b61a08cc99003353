/*
 * Checks PrintProgress, which puts up the busy cursor for its lifetime and adds a cancellable
 * dialog when the work lasts long enough. The caller reports each question through at() and goes
 * on while it returns true. Once cancelled, at() returns false, and end() or the destructor
 * restores the cursor.
 */
#include "editor/printprogress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// A long composition shows that it is working, and can be stopped.
class TestPrintProgress : public QObject
{
    Q_OBJECT

private:
    QWidget m_window;

    // Looked up by object name on each call, so null means that the dialog does not exist.
    QProgressDialog *dialog() const
    {
        return m_window.findChild<QProgressDialog *>(u"printProgress"_s);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setApplicationDisplayName(u"Квизорий"_s);
        m_window.show();
    }

    void shortComposition_showsTheBusyCursorAlone()
    {
        {
            // The inner block ends the object's life before the checks that cursor and dialog are
            // gone.
            PrintProgress progress(&m_window);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QVERIFY(progress.at(1, 3));
            QVERIFY(progress.at(2, 3));
            QVERIFY(!dialog() || !dialog()->isVisible());
        }
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(dialog(), nullptr);
    }

    // Waits past the half second after which the dialog is due.
    void longComposition_showsTheQuestionAndItsCancelStopsIt()
    {
        PrintProgress progress(&m_window);
        QVERIFY(progress.at(1, 1000));
        QTest::qWait(PrintProgress::shownAfterMs + 100);
        QVERIFY(progress.at(2, 1000));
        QVERIFY(dialog() && dialog()->isVisible());
        QCOMPARE(dialog()->windowTitle(), u"Квизорий"_s);
        QCOMPARE(dialog()->findChild<QLabel *>()->text(),
                 u"Подготовка документа…\nВопрос №2 из 1000"_s);
        auto *cancel = dialog()->findChild<QPushButton *>();
        QCOMPARE(cancel->text(), u"Отмена"_s);
        QTest::mouseClick(cancel, Qt::LeftButton);

        QVERIFY(!progress.at(3, 1000));
        QVERIFY(progress.cancelled());
        // Ends the progress early, while the object still exists; the cursor must be back at once.
        progress.end();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TestPrintProgress)
#include "tst_printprogress.moc"
