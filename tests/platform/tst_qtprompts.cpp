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

    // What the box showed, kept while it was open and checked once it has gone.
    struct ShownBox
    {
        bool shown = false;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList visibleButtons;
    };

    // Answers the next box as soon as it is on screen. The test's checks run after the box has
    // gone: a failing check in here would return without answering and leave the box open.
    static void whenBoxShows(ShownBox &seen, std::function<void(QMessageBox *)> answer)
    {
        QTimer::singleShot(0, [&seen, answer] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                if (modal)
                    modal->close();
                return;
            }
            seen.shown = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            for (QAbstractButton *button : box->buttons()) {
                if (button->isVisible())
                    seen.visibleButtons.append(button->text());
            }
            answer(box);
            if (box->isVisible())
                box->close();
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
        ShownBox seen;
        whenBoxShows(seen, [action](QMessageBox *box) {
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
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("Квизорий"));
        QCOMPARE(seen.text, QStringLiteral("Закрыть программу?"));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
    }

    void question_showsOnlyYesAndNo()
    {
        ShownBox seen;
        whenBoxShows(seen, [](QMessageBox *box) { box->button(QMessageBox::No)->click(); });
        QtPrompts prompts;
        prompts.question(QStringLiteral("Продолжить?"));
        QVERIFY(seen.shown);
        QCOMPARE(seen.visibleButtons.size(), 2);
    }

    void notice_hasOneOkButtonAndTheTitle()
    {
        ShownBox seen;
        whenBoxShows(seen, [](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
        QtPrompts prompts;
        prompts.notice(QStringLiteral("Нужно ввести название теста"));
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("Квизорий"));
        QCOMPARE(seen.text, QStringLiteral("Нужно ввести название теста"));
        QCOMPARE(seen.visibleButtons.size(), 1);
    }
};

QTEST_MAIN(TestQtPrompts)
#include "tst_qtprompts.moc"
