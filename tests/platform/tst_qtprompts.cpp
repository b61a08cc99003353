#include "platform/qtprompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// The real message boxes, answered as a user would once they are on screen.
class TestQtPrompts : public QObject
{
    Q_OBJECT

private:
    enum Action { ClickYes, ClickNo, CloseBox, PressEscape };

    static void whenBoxShows(std::function<void(QMessageBox *)> answer)
    {
        QTimer::singleShot(0, [answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            answer(box);
        });
    }

private Q_SLOTS:
    void initTestCase() { QApplication::setApplicationDisplayName(QStringLiteral("Квизорий")); }

    void question_tellsYesNoAndCloseBoxApart_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes clicked") << int(ClickYes) << int(Prompts::Answer::Yes);
        QTest::newRow("No clicked") << int(ClickNo) << int(Prompts::Answer::No);
        QTest::newRow("close box") << int(CloseBox) << int(Prompts::Answer::Closed);
        QTest::newRow("Escape") << int(PressEscape) << int(Prompts::Answer::Closed);
    }

    void question_tellsYesNoAndCloseBoxApart()
    {
        QFETCH(int, action);
        QFETCH(int, answer);
        whenBoxShows([action](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Квизорий"));
            QCOMPARE(box->text(), QStringLiteral("Закрыть программу?"));
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            switch (action) {
            case ClickYes:
                box->button(QMessageBox::Yes)->click();
                break;
            case ClickNo:
                box->button(QMessageBox::No)->click();
                break;
            case CloseBox:
                box->close();
                break;
            default:
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        QtPrompts prompts;
        QCOMPARE(int(prompts.question(QStringLiteral("Закрыть программу?"))), answer);
    }

    void question_showsOnlyYesAndNo()
    {
        whenBoxShows([](QMessageBox *box) {
            QStringList visible;
            for (QAbstractButton *button : box->buttons()) {
                if (button->isVisible())
                    visible << button->text();
            }
            QCOMPARE(visible.size(), 2);
            box->button(QMessageBox::No)->click();
        });
        QtPrompts prompts;
        prompts.question(QStringLiteral("Продолжить?"));
    }

    void notice_hasOneOkButtonAndTheTitle()
    {
        whenBoxShows([](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Квизорий"));
            QCOMPARE(box->text(), QStringLiteral("Нужно ввести название теста"));
            QCOMPARE(box->buttons().size(), 1);
            box->button(QMessageBox::Ok)->click();
        });
        QtPrompts prompts;
        prompts.notice(QStringLiteral("Нужно ввести название теста"));
    }
};

QTEST_MAIN(TestQtPrompts)
#include "tst_qtprompts.moc"
