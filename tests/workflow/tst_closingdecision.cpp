/*
 * Checks what Workflow::decideClosing() asks before the program closes and whether it wants a
 * clean-up. Each data row sets TestSaved and ViewMode in a fresh TestModel, passes the typing flag
 * beside it, and compares the question text and cleansUp. The rows show the two moving together:
 * the text that warns of loss comes with true, the plain one with false.
 */
#include "model/testmodel.h"
#include "workflow/closing.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Workflow::DiscardQuestion;

class TestClosingDecision : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closing_asksByWhatCanBeLost_data()
    {
        QTest::addColumn<int>("testSaved");
        QTest::addColumn<int>("viewMode");
        QTest::addColumn<bool>("unstoredTyping");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("cleansUp");
        const QString unsaved = u"Закрыть программу без сохранения?"_s;
        const QString plain = u"Закрыть программу?"_s;
        QTest::newRow("editing, never saved: asks about the loss and cleans up")
            << 0 << int(ViewModes::Editing) << false << unsaved << true;
        QTest::newRow("saved: nothing to lose")
            << 1 << int(ViewModes::Editing) << false << plain << false;
        // Typing not yet stored in the model outweighs TestSaved, which is still 1 here.
        QTest::newRow("saved, then typed into the boxes: asks about the loss")
            << 1 << int(ViewModes::Editing) << true << unsaved << true;
        // Viewing makes the difference here: TestSaved is 0 as in the first row, where editing
        // gets the warning.
        QTest::newRow("viewing an opened test: nothing to lose")
            << 0 << int(ViewModes::Viewing) << false << plain << false;
        QTest::newRow("viewing after a save")
            << 1 << int(ViewModes::Viewing) << false << plain << false;
    }

    void closing_asksByWhatCanBeLost()
    {
        QFETCH(int, testSaved);
        QFETCH(int, viewMode);
        QFETCH(bool, unstoredTyping);
        QFETCH(QString, question);
        QFETCH(bool, cleansUp);
        TestModel model;
        model.TestSaved = std::uint8_t(testSaved);
        model.ViewMode = std::uint8_t(viewMode);
        const Workflow::ClosingDecision decision = Workflow::decideClosing(model, unstoredTyping);
        QCOMPARE(decision.question.text, question);
        QCOMPARE(decision.cleansUp, cleansUp);
        // Only Yes closes: its close box keeps the window open like No.
        QVERIFY(decision.question.closeBox == DiscardQuestion::CloseBox::Keeps);
    }
};

QTEST_GUILESS_MAIN(TestClosingDecision)
#include "tst_closingdecision.moc"
