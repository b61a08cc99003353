// Takes the README's pictures of the editor, rendered offscreen into the folder given first: the
// naming box at start-up, the question screen once a test has been named, a question with a
// picture and a sound attached, the list of questions, the grading box, the help panel and Qt's
// print dialog. The picture and the sound are
// the media fixtures of the folder given second.

#include "editor/tform1.h"
#include "platform/fileservices.h"
#include "platform/filewriting.h"
#include "platform/opendocumentwordprocessor.h"
#include "platform/picturehelper.h"
#include "platform/prompts.h"
#include "platform/qtsoundplayer.h"
#include "platform/windowslook.h"
#include "screenshots/screenshotsupport.h"
#include "workflow/programtitle.h"
#include "workflow/recoverycopy.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTranslator>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

template <typename Control> Control *control(QWidget &window, const QString &name)
{
    return window.findChild<Control *>(name);
}

void click(QWidget &window, const QString &button)
{
    control<QAbstractButton>(window, button)->click();
}

// A copy of a fixture under the name a teacher would give it, in a folder outside the test's.
QString chosenFile(const QDir &fixtures, const QString &fixture, const QDir &folder,
                   const QString &name)
{
    const QString path = folder.filePath(name);
    return QFile::copy(fixtures.filePath(fixture), path) ? path : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryFile screen;
    if (!useClassroomScreen(screen))
        return 1;
    QApplication app(argc, argv);
    QDir output;
    QDir fixtures;
    if (!screenshotFolders(argc, argv, "kvizory-screenshots", output, fixtures))
        return 2;
    QApplication::setApplicationDisplayName(Workflow::programTitle());
    // Qt's own dialogs in Russian, as the editor shows them.
    QTranslator qtTranslations;
    if (qtTranslations.load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);
    WindowsLook::applyToApplication();

    // The test folder is made in a folder of its own, never in the caller's.
    const QString callersDir = QDir::currentPath();
    QTemporaryDir startDir;
    if (!startDir.isValid() || !QDir::setCurrent(startDir.path()))
        return 1;

    QTemporaryDir mediaDir;
    ScreenshotPrompts prompts;
    prompts.picture = chosenFile(fixtures, u"flag.wmf"_s, QDir(mediaDir.path()), u"фигуры.wmf"_s);
    prompts.sound = chosenFile(fixtures, u"tone.wav"_s, QDir(mediaDir.path()), u"вопрос.wav"_s);
    if (!mediaDir.isValid() || prompts.picture.isEmpty() || prompts.sound.isEmpty()) {
        std::fprintf(stderr, "cannot copy the media fixtures from %s\n",
                     qPrintable(QDir::toNativeSeparators(fixtures.path())));
        return 1;
    }
    QtFileServices files;
    QtSoundPlayer soundPlayer;
    OpenDocumentWordProcessor wordProcessor;
    HelperPictureDecoder pictureDecoder;
    // A folder of its own for the recovery copies, so that none of the user's is offered.
    QTemporaryDir stateDir;
    PosixFileWriting fileWriting;
    Workflow::RecoveryCopy recovery(Workflow::RecoveryFolder(stateDir.path()), fileWriting);
    bool saved = false;
    {
        TForm1 form(
            {prompts, files, fileWriting, recovery, soundPlayer, wordProcessor, pictureDecoder});
        form.show();
        saved = saveScreenshot(form, output, u"naming.png"_s);

        control<QLineEdit>(form, u"Edit6"_s)->setText(u"Дроби, 5 класс"_s);
        click(form, u"Button4"_s);
        control<QPlainTextEdit>(form, u"Memo1"_s)->setPlainText(u"Сколько будет 1/2 + 1/4?"_s);
        control<QLineEdit>(form, u"Edit1"_s)->setText(u"2/6"_s);
        control<QLineEdit>(form, u"Edit2"_s)->setText(u"3/4"_s);
        control<QLineEdit>(form, u"Edit3"_s)->setText(u"1/8"_s);
        control<QCheckBox>(form, u"CheckBox2"_s)->setChecked(true);
        saved = saveScreenshot(form, output, u"question.png"_s) && saved;

        click(form, u"BitBtn2"_s);
        control<QPlainTextEdit>(form, u"Memo1"_s)
            ->setPlainText(
                u"Какие фигуры на рисунке?\nНажмите кнопку звука, чтобы услышать вопрос."_s);
        control<QLineEdit>(form, u"Edit1"_s)->setText(u"Квадрат и круг"_s);
        control<QLineEdit>(form, u"Edit2"_s)->setText(u"Треугольник и круг"_s);
        control<QCheckBox>(form, u"CheckBox1"_s)->setChecked(true);
        click(form, u"Button3"_s);
        click(form, u"Button1"_s);
        saved = saveScreenshot(form, output, u"media.png"_s) && saved;

        control<QAction>(form, u"N12"_s)->trigger();
        if (auto *list = control<QDialog>(form, u"QuestionList"_s)) {
            saved = saveScreenshot(*list, output, u"questionlist.png"_s) && saved;
            list->reject();
        } else {
            saved = false;
        }

        click(form, u"Button6"_s);
        const QString grades[] = {u"2"_s, u"1"_s, u"0"_s, u"1.5"_s};
        for (int i = 0; i < 4; ++i)
            control<QLineEdit>(form, u"Edit%1"_s.arg(7 + i))->setText(grades[i]);
        saved = saveScreenshot(form, output, u"criteria.png"_s) && saved;

        control<QAction>(form, u"N5"_s)->trigger();
        saved = saveScreenshot(form, output, u"help.png"_s) && saved;
    }
    {
        // What "Напечатать…" offers where no printer is installed: printing into a PDF file.
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(u"Дроби, 5 класс"_s);
        QPrintDialog dialog(&printer);
        dialog.show();
        saved = saveScreenshot(dialog, output, u"printdialog.png"_s) && saved;
    }
    QDir::setCurrent(callersDir);
    return saved && prompts.quiet ? 0 : 1;
}
