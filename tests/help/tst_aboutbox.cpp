/*
 * Drives a TAboutBox through its looks, its layout and its life across being hidden and shown
 * again. init() builds a new main window and box before each test function and each data row, and
 * cleanup() drops them, so a box moved or shown in one run cannot affect the next. Controls are
 * looked up by object name, so renaming one in the box breaks these tests. The tests that wait for
 * an active window need a platform that can activate windows.
 */
#include "help/taboutbox.h"
#include "platform/windowslook.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

class TestAboutBox : public QObject
{
    Q_OBJECT

private:
    // The about box as the editor keeps it: made hidden over a main window at start-up.
    std::unique_ptr<QWidget> m_mainWindow;
    // Turns null by itself if the box is destroyed, which is how the hiding test tells a hidden
    // box from a deleted one.
    QPointer<TAboutBox> m_box;

    template <typename Control> Control *control(const QString &name) const
    {
        // The search goes down through all descendants, so labels inside Panel1 are found from the
        // box too. The result is null unless both the name and the type match.
        return m_box->findChild<Control *>(name);
    }

    QList<TAboutBox *> shownBoxes() const
    {
        // Looks through the application's top-level windows and not just at m_box, so a second box
        // made by showInFront() would be counted as well.
        QList<TAboutBox *> shown;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<TAboutBox *>(window); box && box->isVisible())
                shown.append(box);
        }
        return shown;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Tests close and destroy windows while others are still to run; the loss of the last
        // visible one must not quit the application.
        QApplication::setQuitOnLastWindowClosed(false);
        WindowsLook::applyToApplication();
    }

    void init()
    {
        m_mainWindow = std::make_unique<QWidget>();
        m_mainWindow->resize(640, 480);
        m_box = new TAboutBox(m_mainWindow.get());
        m_mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_mainWindow.get()));
    }

    void cleanup() { m_mainWindow.reset(); }

    void box_isAFixedNonModalDialogOfItsDesignSize()
    {
        // init() shows only the main window, so the box must still be hidden here.
        QVERIFY(!m_box->isVisible());
        QCOMPARE(m_box->windowTitle(), u"О программе"_s);
        QCOMPARE(m_box->size(), QSize(298, 213));
        // With equal bounds there is no other size the user could drag the window to.
        QCOMPARE(m_box->minimumSize(), m_box->maximumSize());
        QVERIFY(!m_box->isModal());
        const Qt::WindowFlags flags = m_box->windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
    }

    void controls_standAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("product name") << u"ProductName"_s << QPoint(120, 16) << u"Квизорий"_s << 1;
        QTest::newRow("version") << u"Version"_s << QPoint(120, 30) << u"Версия 1.1"_s << 1;
        // An empty text in a row means that the wording is not compared, only the number of lines.
        QTest::newRow("author") << u"Label1"_s << QPoint(120, 48) << QString() << 1;
        QTest::newRow("organisation") << u"Label2"_s << QPoint(120, 68) << QString() << 3;
        QTest::newRow("contacts") << u"Label3"_s << QPoint(120, 112) << QString() << 3;
    }

    void controls_standAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, text);
        QFETCH(int, lines);
        const QLabel *label = control<QLabel>(name);
        QVERIFY(label);
        // pos() is measured from the parent, so the expected places hold only if that parent is
        // the panel.
        QCOMPARE(label->parentWidget()->objectName(), u"Panel1"_s);
        QCOMPARE(label->pos(), place);
        if (!text.isEmpty())
            QCOMPARE(label->text(), text);
        // Lines are counted by their breaks: two breaks make three lines, and a text without any
        // counts as one.
        QCOMPARE(label->text().count(u'\n') + 1, lines);
    }

    void frameIconAndButton_standAtTheirPlaces()
    {
        QCOMPARE(control<QFrame>(u"Panel1"_s)->geometry(), QRect(8, 8, 281, 161));
        QCOMPARE(control<QLabel>(u"ProgramIcon"_s)->geometry(), QRect(24, 18, 73, 103));
        const QPushButton *ok = control<QPushButton>(u"OKButton"_s);
        QCOMPARE(ok->geometry(), QRect(111, 180, 75, 25));
        QCOMPARE(ok->text(), u"OK"_s);
        // The default button is the one a dialog presses on Enter.
        QVERIFY(ok->isDefault());
    }

    // Labels sized to their texts in the window's font must neither be cut off by the panel
    // nor run into each other.
    void labels_fitThePanelWithoutOverlapping()
    {
        const QFrame *panel = control<QFrame>(u"Panel1"_s);
        QList<const QLabel *> labels;
        // The names run from top to bottom; the overlap check below compares neighbours in this
        // order.
        for (const QString &name :
             {u"ProductName"_s, u"Version"_s, u"Label1"_s, u"Label2"_s, u"Label3"_s}) {
            const QLabel *label = control<QLabel>(name);
            // expandedTo() takes the larger width and the larger height, so the result equals the
            // size only if the label is at least as big as its hint both ways. A label of 100 by
            // 13 with a hint of 90 by 16 gives 100 by 16 and fails.
            QVERIFY2(label->size().expandedTo(label->sizeHint()) == label->size(),
                     qPrintable(name));
            QVERIFY2(panel->contentsRect().contains(label->geometry()), qPrintable(name));
            labels.append(label);
        }
        // bottom() is the last row inside a label, so labels may touch: one at 16 that is 14 high
        // ends at 29, and the next may start at 30.
        for (qsizetype below = 1; below < labels.size(); ++below)
            QVERIFY2(labels[below - 1]->geometry().bottom() < labels[below]->y(),
                     qPrintable(labels[below]->objectName()));
    }

    void contacts_areBlue()
    {
        QCOMPARE(control<QLabel>(u"Label3"_s)->palette().color(QPalette::WindowText),
                 QColor(Qt::blue));
    }

    // A picture that failed to load would leave the box empty where the emblem stands.
    void emblem_isDrawnAtItsSizeAndSqueezedIntoItsBox()
    {
        const QLabel *icon = control<QLabel>(u"ProgramIcon"_s);
        QVERIFY(icon->hasScaledContents());
        // The label keeps the picture as it was set and scales it only when drawing, so this is
        // the full 97 by 139 and not the size of the box around it.
        const QImage emblem = icon->pixmap().toImage();
        QCOMPARE(emblem.size(), QSize(97, 139));
        // Every third pixel both ways gives 33 by 47 samples, enough to tell a drawing from a
        // plain fill, which has a single colour.
        QSet<QRgb> colours;
        for (int y = 0; y < emblem.height(); y += 3) {
            for (int x = 0; x < emblem.width(); x += 3)
                colours.insert(emblem.pixel(x, y));
        }
        QVERIFY2(colours.size() > 4, "the emblem is blank");
    }

    void showingTwice_showsOneBoxInFrontAndLeavesTheMainWindowUsable()
    {
        m_box->showInFront();
        QVERIFY(QTest::qWaitForWindowActive(m_box));
        // Puts the box out of focus while it is still visible, so the second call has to activate
        // it again and not merely show it.
        m_mainWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_mainWindow.get()));
        m_box->showInFront();
        QVERIFY(QTest::qWaitForWindowActive(m_box));
        QCOMPARE(shownBoxes(), QList<TAboutBox *>{m_box});
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(m_mainWindow->isEnabled());
    }

    void hiding_keepsTheBoxForTheNextTime_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("OK clicked") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("close box") << 2;
        QTest::newRow("Escape") << 3;
    }

    void hiding_keepsTheBoxForTheNextTime()
    {
        QFETCH(int, how);
        m_box->showInFront();
        QVERIFY(QTest::qWaitForWindowActive(m_box));
        // Moved off its first place, so that a box placed anew on the next showing would be
        // noticed.
        const QPoint movedTo = m_box->pos() + QPoint(30, 20);
        m_box->move(movedTo);
        switch (how) {
        case 0:
            QTest::mouseClick(control<QPushButton>(u"OKButton"_s), Qt::LeftButton);
            break;
        case 1:
            // Sent to the box and not to the button, so the box's own key handling has to hide it.
            QTest::keyClick(m_box, Qt::Key_Return);
            break;
        case 2:
            m_box->close();
            break;
        default:
            QTest::keyClick(m_box, Qt::Key_Escape);
        }
        // Checked before the box is used again, as the pointer is null if hiding destroyed it.
        QVERIFY(m_box);
        QVERIFY(!m_box->isVisible());

        m_box->showInFront();
        QVERIFY(m_box->isVisible());
        QCOMPARE(m_box->pos(), movedTo);
        QCOMPARE(shownBoxes().size(), 1);
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
