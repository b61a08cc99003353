/*
 * Opens the real dialogs of QtPrompts and answers them from inside their own event loops. A prompt
 * blocks until its dialog is closed, so a test first queues a step on a zero timer, then calls the
 * prompt, and checks the outcome once the call has returned. Whatever a step finds, it must leave
 * no dialog open, or the prompt would not return. Each test has a temporary folder of its own, in
 * which default names are looked up.
 */
#include "mediafixture.h"
#include "platform/qtprompts.h"

#include "currenttemporarydir.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

// The real message boxes, answered as a user would once they are on screen.
class TestQtPrompts : public QObject
{
    Q_OBJECT

private:
    // Made in init and dropped in cleanup, so files copied by one test are not seen by the next.
    std::unique_ptr<CurrentTemporaryDir> m_dir;

    // How a test answers a question. The values pass through the test table as int.
    enum Action { ClickYes, ClickNo, CloseBox, PressEscape };

    // What the box showed, kept while it was open and checked once it has gone.
    struct ShownBox
    {
        // Stays false if no message box came up. Tests check it, as the other fields would then
        // merely hold their defaults.
        bool shown = false;
        QString title;
        QString text;
        // What the box's text reads as on screen, as a screen reader gets it.
        QString shownText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList visibleButtons;
    };

    // Answers the next box as soon as it is on screen. The test's checks run after the box has
    // gone: a failing check in here would return without answering and leave the box open.
    static void whenBoxShows(ShownBox &seen, std::function<void(QMessageBox *)> answer)
    {
        // The timer fires in the next event loop to run, which is the one the blocking prompt
        // starts. The step is captured by copy because this function has returned by then; "seen"
        // is a reference and must outlive the prompt.
        QTimer::singleShot(0, [&seen, answer] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                // Any other dialog is closed so that the prompt can return. The test then fails on
                // "shown" instead of hanging.
                if (modal)
                    modal->close();
                return;
            }
            seen.shown = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            // Looks for the label by the name Qt gives it inside a message box. If it is not
            // found, shownText stays empty and the plain text test fails.
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                if (QAccessibleInterface *read = QAccessible::queryAccessibleInterface(label))
                    seen.shownText = read->text(QAccessible::Name);
            }
            seen.icon = box->icon();
            // A box also lists buttons that it does not show, so only the visible ones count as
            // what the user sees.
            for (QAbstractButton *button : box->buttons()) {
                if (button->isVisible())
                    seen.visibleButtons.append(button->text());
            }
            // Answering comes last: everything above has to be read while the box is still on
            // screen.
            answer(box);
            // Covers an answer that left the box open.
            if (box->isVisible())
                box->close();
        });
    }

    // Runs once the file dialog is up; it then closes the dialog unless the step did. A check
    // that fails in the step returns from the step only, so the dialog is closed all the same.
    static void whenFileDialogShows(std::function<void(QFileDialog *)> step)
    {
        QTimer::singleShot(0, [step] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog) {
                // The function is called directly because the QFAIL macro would return at once and
                // skip the closing below.
                QTest::qFail("no file dialog on screen", __FILE__, __LINE__);
                if (modal)
                    modal->close();
                return;
            }
            step(dialog);
            // A rejected dialog makes the prompt return an empty name, so a step that broke off
            // also fails the test's final comparison.
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    static void enterPath(QFileDialog *dialog, const QString &path)
    {
        // This name belongs to the edit box in Qt's own dialog. A native dialog has no such child,
        // which is why these tests need Qt's.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // Pasted, as offscreen the completer takes each "/" typed for a step into a folder.
        name->setText(path);
        // Return accepts the dialog, as a user would after typing a path.
        QTest::keyClick(name, Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The title expected of the message boxes further down.
        QApplication::setApplicationDisplayName(QStringLiteral("Квизорий"));
    }

    void init()
    {
        // Runs before each test. Without a valid folder the test is not started.
        m_dir = std::make_unique<CurrentTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void cleanup() { m_dir.reset(); }

    void fileDialogs_areQtsOwnAndTakeAPathInTheNameBox_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("filters");
        // openFile takes its filter from the caller, so the row supplies both the argument and the
        // expectation. In the picture row the list is what openPicture has to set by itself.
        QTest::newRow("sound") << false << QStringLiteral("tone.wav")
                               << QStringList{QStringLiteral("Звуковые файлы (*.wav)")};
        QTest::newRow("picture")
            << true << QStringLiteral("flag.emf")
            << QStringList{QStringLiteral("Все рисунки (*.bmp *.ico *.emf *.wmf *.jpg *.jpeg)"),
                           QStringLiteral("Точечные рисунки (*.bmp)"),
                           QStringLiteral("Значки (*.ico)"),
                           QStringLiteral("Расширенные метафайлы (*.emf)"),
                           QStringLiteral("Метафайлы (*.wmf)"),
                           QStringLiteral("Изображения JPEG (*.jpg *.jpeg)")};
    }

    void fileDialogs_areQtsOwnAndTakeAPathInTheNameBox()
    {
        QFETCH(bool, picture);
        QFETCH(QString, file);
        QFETCH(QStringList, filters);
        // Capturing by reference works because the step runs while the prompt below is blocking,
        // with all these locals still alive.
        whenFileDialogShows([&](QFileDialog *dialog) {
            QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
            QCOMPARE(dialog->nameFilters(), filters);
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
            enterPath(dialog, mediaFixture(file));
        });
        QtPrompts prompts;
        const QString chosen = picture ? prompts.openPicture(QString())
                                       : prompts.openFile(filters.constFirst(), QString());
        QCOMPARE(chosen, mediaFixture(file));
    }

    void fileDialogs_offerTheDefaultNameInTheCurrentFolder_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("sound") << false;
        QTest::newRow("picture") << true;
    }

    void fileDialogs_offerTheDefaultNameInTheCurrentFolder()
    {
        QFETCH(bool, picture);
        const QString name = picture ? QStringLiteral("флаг.bmp") : QStringLiteral("гром.wav");
        // The dialog accepts existing files only, so the offered name needs a file behind it.
        QVERIFY(QFile::copy(
            mediaFixture(picture ? QStringLiteral("flag.bmp") : QStringLiteral("tone.wav")),
            m_dir->filePath(name)));
        whenFileDialogShows([&](QFileDialog *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            QCOMPARE(edit->text(), name);
            // Nothing is typed: the name already in the box must be enough to choose the file.
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QtPrompts prompts;
        const QString chosen =
            picture ? prompts.openPicture(name)
                    : prompts.openFile(QStringLiteral("Звуковые файлы (*.wav)"), name);
        // Canonical paths are compared because a temporary folder may be reached through a
        // symbolic link. A missing file would give an empty path on both sides, but the copy above
        // was checked.
        QCOMPARE(QFileInfo(chosen).canonicalFilePath(),
                 QFileInfo(m_dir->filePath(name)).canonicalFilePath());
    }

    void fileDialogs_startInTheFolderOfAFullPath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("with a name") << QStringLiteral("гром.wav");
        // With no name the path passed in ends in a slash. The dialog must open that folder and
        // leave the name box empty.
        QTest::newRow("folder alone") << QString();
    }

    void fileDialogs_startInTheFolderOfAFullPath()
    {
        QFETCH(QString, name);
        const QString folder = m_dir->filePath(QStringLiteral("звуки"));
        // The folder has to exist before the dialog can start in it.
        QVERIFY(QDir().mkpath(folder));
        QString shownFolder;
        QString shownName;
        whenFileDialogShows([&](QFileDialog *dialog) {
            // Noted here and compared after the prompt has returned, when the dialog is gone.
            shownFolder = dialog->directory().absolutePath();
            shownName = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            dialog->reject();
        });
        QtPrompts prompts;
        prompts.openFile(QStringLiteral("Звуковые файлы (*.wav)"), folder + u'/' + name);
        QCOMPARE(shownFolder, QDir(folder).absolutePath());
        QCOMPARE(shownName, name);
    }

    void fileDialog_namesFolderTypesInRussianAndFitsItsColumns()
    {
        // This is the only entry in the folder, so row 0 of the list is known to be it.
        QVERIFY(
            QDir(m_dir->path()).mkdir(QStringLiteral("Папка с очень длинным именем для теста")));
        QString folderType;
        bool fitted = false;
        whenFileDialogShows([&](QFileDialog *dialog) {
            // The columns to be checked belong to the detailed view.
            dialog->setViewMode(QFileDialog::Detail);
            auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            QVERIFY(details);
            QAbstractItemModel *model = details->model();
            // Qt's file model reads folders in the background, so the row appears only after the
            // event loop has run for a while.
            QTRY_VERIFY(model->rowCount(details->rootIndex()) > 0);
            // Column 2 of Qt's file model holds the type of the entry.
            folderType = model->index(0, 2, details->rootIndex()).data().toString();
            // Set only once the list is filled, then cleared by any column that does not resize to
            // its contents. A step that breaks off earlier leaves it false.
            fitted = true;
            for (int column = 0; column < model->columnCount(); ++column) {
                if (details->header()->sectionResizeMode(column) != QHeaderView::ResizeToContents)
                    fitted = false;
            }
            dialog->reject();
        });
        QtPrompts prompts;
        prompts.openPicture(QString());
        QCOMPARE(folderType, QStringLiteral("Папка"));
        QVERIFY(fitted);
    }

    void fileDialogs_cancelled_chooseNothing()
    {
        whenFileDialogShows([](QFileDialog *dialog) { dialog->reject(); });
        QtPrompts prompts;
        QCOMPARE(prompts.openPicture(QString()), QString());
        // Queued only after the first dialog has returned. Queued together, both steps would run
        // in the first dialog and nothing would close the second.
        whenFileDialogShows([](QFileDialog *dialog) { dialog->reject(); });
        QCOMPARE(prompts.openFile(QStringLiteral("Звуковые файлы (*.wav)"), QString()), QString());
    }

    void printDialog_isQtsOwnAndTellsAcceptedFromCancelled_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Печать") << true;
        QTest::newRow("Отмена") << false;
    }

    void printDialog_isQtsOwnAndTellsAcceptedFromCancelled()
    {
        QFETCH(bool, accepted);
        QString shownFor;
        // Print dialogs are not file dialogs, so this test queues a step of its own under the same
        // rule: close whatever is modal, or the prompt would hang.
        QTimer::singleShot(0, [&shownFor, accepted] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                if (QWidget *modal = QApplication::activeModalWidget())
                    modal->close();
                return;
            }
            // Read before the dialog is closed. It shows that the dialog works on the printer that
            // was passed in.
            shownFor = dialog->printer()->docName();
            accepted ? dialog->accept() : dialog->reject();
        });
        QPrinter printer;
        printer.setDocName(QStringLiteral("Дроби"));
        // With a file to write to, no real printer is needed.
        printer.setOutputFileName(QDir::current().filePath(QStringLiteral("Дроби.pdf")));
        QtPrompts prompts;
        QCOMPARE(prompts.choosePrinter(printer), accepted);
        // Also proves that the dialog appeared. The cancelled row alone could not tell, since a
        // prompt that showed nothing might return false as well.
        QCOMPARE(shownFor, QStringLiteral("Дроби"));
    }

    void pictureDialog_previewsTheHighlightedPicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("shown");
        QTest::newRow("bitmap") << QStringLiteral("flag.bmp") << true;
        QTest::newRow("icon") << QStringLiteral("flag.ico") << true;
        QTest::newRow("JPEG image") << QStringLiteral("flag.jpg") << true;
        QTest::newRow("Windows metafile") << QStringLiteral("flag.wmf") << true;
        QTest::newRow("enhanced metafile") << QStringLiteral("flag.emf") << true;
        QTest::newRow("damaged JPEG image") << QStringLiteral("damaged.jpg") << false;
        // Files that the loader must refuse: the preview has to stay empty without holding up the
        // dialog.
        QTest::newRow("hostile: JPEG declaring 16000 x 16000")
            << QStringLiteral("huge-16000.jpg") << false;
        QTest::newRow("hostile: metafile whose bitmap header sends libwmf round")
            << QStringLiteral("loop-bitmap.wmf") << false;
    }

    void pictureDialog_previewsTheHighlightedPicture()
    {
        QFETCH(QString, file);
        QFETCH(bool, shown);
        whenFileDialogShows([&](QFileDialog *dialog) {
            auto *preview = dialog->findChild<QLabel *>(QStringLiteral("preview"));
            QVERIFY(preview);
            QVERIFY(preview->pixmap().isNull());
            // Sends the signal that the dialog gives when the user highlights a file, which spares
            // the test from driving the list.
            Q_EMIT dialog->currentChanged(mediaFixture(file));
            // The helper answers while the dialog goes on.
            QCOMPARE(preview->text(), QStringLiteral("Загрузка рисунка…"));
            // The text goes away for refused files too, so the wait ends for every row and the
            // next line tells the two outcomes apart. The long limit leaves time for the slow
            // ones.
            QTRY_VERIFY_WITH_TIMEOUT(preview->text().isEmpty(), 30000);
            QCOMPARE(!preview->pixmap().isNull(), shown);
            // A picture larger than the label would be cut off, so it has to be scaled to fit.
            if (shown) {
                QVERIFY(preview->pixmap().width() <= preview->width());
                QVERIFY(preview->pixmap().height() <= preview->height());
            }
            // Highlighting a folder must clear the old preview at once, hence no waiting here.
            Q_EMIT dialog->currentChanged(mediaFixture(QString()));
            QVERIFY(preview->pixmap().isNull());
        });
        QtPrompts prompts;
        // The choice does not matter. The helper rejects the dialog after the step, which lets
        // this call return.
        prompts.openPicture(QString());
    }

    void question_tellsYesNoAndCloseBoxApart_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes clicked") << int(ClickYes) << int(Prompts::Answer::Yes);
        QTest::newRow("No clicked") << int(ClickNo) << int(Prompts::Answer::No);
        // The close box and Escape share one answer that differs from No, so a caller can treat
        // leaving the question as something other than a refusal.
        QTest::newRow("close box") << int(CloseBox) << int(Prompts::Answer::Closed);
        QTest::newRow("Escape") << int(PressEscape) << int(Prompts::Answer::Closed);
    }

    void question_tellsYesNoAndCloseBoxApart()
    {
        QFETCH(int, action);
        QFETCH(int, answer);
        ShownBox seen;
        // The action is captured by value and needs no lifetime beyond the step itself.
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
        // Counts visible buttons only, so a hidden one in the box does not matter.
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
        // A notice leaves nothing to choose between.
        QCOMPARE(seen.visibleButtons.size(), 1);
    }

    // Texts reach the prompts with a carriage return between lines. The expected text has a line
    // feed in the same place and is otherwise identical.
    void messages_breakTheirLinesAtCarriageReturns_data()
    {
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("notice") << false
                                << QStringLiteral("Файл рисунка \"кот.jpg\" не найден.\rПроверьте "
                                                  "папку с тестом.")
                                << QStringLiteral("Файл рисунка \"кот.jpg\" не найден.\nПроверьте "
                                                  "папку с тестом.");
        QTest::newRow("question") << true
                                  << QStringLiteral("Вопрос №5 заполнен неверно\rИсключить его из "
                                                    "теста?")
                                  << QStringLiteral("Вопрос №5 заполнен неверно\nИсключить его из "
                                                    "теста?");
    }

    void messages_breakTheirLinesAtCarriageReturns()
    {
        QFETCH(bool, asks);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        ShownBox seen;
        whenBoxShows(seen, [asks](QMessageBox *box) {
            // The two kinds have different buttons, and asking a box for one it lacks gives null,
            // so the choice follows the kind.
            box->button(asks ? QMessageBox::No : QMessageBox::Ok)->click();
        });
        QtPrompts prompts;
        if (asks)
            prompts.question(text);
        else
            prompts.notice(text);
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, shown);
    }

    // Names in the messages come from test files, which can hold anything: a tag in them is
    // shown as typed, never taken for formatting, a picture to load or a link to follow.
    void messages_showTheirTextsAsPlainText_data()
    {
        // Selects the prompt: 0 is a notice, 1 a question and 2 an error.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        const QString picture =
            QStringLiteral("Файл рисунка \"<img src=\"/etc/passwd\">.bmp\" не найден.");
        const QString link = QStringLiteral("<a href=\"file:///bin/sh\">Открыть</a>");
        QTest::newRow("notice with a picture tag") << 0 << picture;
        QTest::newRow("question with a link") << 1 << link;
        QTest::newRow("error with bold text") << 2 << QStringLiteral("<b>диск</b> переполнен");
    }

    void messages_showTheirTextsAsPlainText()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        ShownBox seen;
        // Closing works for all three kinds, whichever buttons they have.
        whenBoxShows(seen, [](QMessageBox *box) { box->close(); });
        QtPrompts prompts;
        if (kind == 0)
            prompts.notice(text);
        else if (kind == 1)
            prompts.question(text);
        else
            prompts.error(text);
        QVERIFY(seen.shown);
        // The text as shown is compared, not the box's text property, which returns the same
        // string whether or not tags are interpreted. If they were, the tags would be missing from
        // what the label reads as.
        QCOMPARE(seen.shownText, text);
    }
};

QTEST_MAIN(TestQtPrompts)
#include "tst_qtprompts.moc"
