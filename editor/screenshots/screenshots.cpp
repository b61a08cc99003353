// Takes the README's pictures of the editor, rendered offscreen into the folder given first: the
// naming box at start-up, the question screen once a test has been named, a question with a
// picture and a sound attached, the grading box and the help panel. The picture and the sound are
// the media fixtures of the folder given second.

#include "editor/tform1.h"
#include "platform/fileservices.h"
#include "platform/opendocumentwordprocessor.h"
#include "platform/prompts.h"
#include "platform/qtsoundplayer.h"
#include "platform/windowslook.h"
#include "workflow/programtitle.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Lets the window system deliver what showing and maximising the window set off.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool save(QWidget &window, const QDir &folder, const QString &name)
{
    settle();
    const QString path = folder.filePath(name);
    if (window.grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

template <typename Control> Control *control(QWidget &window, const QString &name)
{
    return window.findChild<Control *>(name);
}

void click(QWidget &window, const QString &button)
{
    control<QAbstractButton>(window, button)->click();
}

// The user of the pictures: picks the files it was given in the picture and sound dialogs, and
// says on standard error any message the window would have shown, which a picture must not hide.
class ScreenshotPrompts final : public Prompts
{
public:
    QString picture;
    QString sound;
    bool quiet = true;

    void notice(const QString &text) override { shown(text); }
    Answer question(const QString &text) override
    {
        shown(text);
        return Answer::No;
    }
    void error(const QString &text) override { shown(text); }
    QString openFile(const QString &, const QString &) override { return sound; }
    QString openPicture(const QString &) override { return picture; }
    std::optional<QFont> chooseFont(const QFont &, int, int) override { return std::nullopt; }

private:
    void shown(const QString &text)
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        quiet = false;
    }
};

// A copy of a fixture under the name a teacher would give it, in a folder outside the test's.
QString chosenFile(const QDir &fixtures, const QString &fixture, const QDir &folder,
                   const QString &name)
{
    const QString path = folder.filePath(name);
    return QFile::copy(fixtures.filePath(fixture), path) ? path : QString();
}

// A desktop of 1024 x 768 at 96 dpi, as on many classroom computers.
const char screenConfig[] = R"({"screens": [{"name": "classroom", "x": 0, "y": 0,
    "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryFile screen;
    if (!screen.open() || screen.write(screenConfig) != qint64(sizeof screenConfig - 1))
        return 1;
    screen.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvizory-screenshots FOLDER MEDIA_FIXTURES\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    const QDir fixtures(QString::fromLocal8Bit(argv[2]));
    QApplication::setApplicationDisplayName(Workflow::programTitle());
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
    bool saved = false;
    {
        TForm1 form({prompts, files, soundPlayer, wordProcessor});
        form.show();
        saved = save(form, output, u"naming.png"_s);

        control<QLineEdit>(form, u"Edit6"_s)->setText(u"Дроби, 5 класс"_s);
        click(form, u"Button4"_s);
        control<QPlainTextEdit>(form, u"Memo1"_s)->setPlainText(u"Сколько будет 1/2 + 1/4?"_s);
        control<QLineEdit>(form, u"Edit1"_s)->setText(u"2/6"_s);
        control<QLineEdit>(form, u"Edit2"_s)->setText(u"3/4"_s);
        control<QLineEdit>(form, u"Edit3"_s)->setText(u"1/8"_s);
        control<QCheckBox>(form, u"CheckBox2"_s)->setChecked(true);
        saved = save(form, output, u"question.png"_s) && saved;

        click(form, u"BitBtn2"_s);
        control<QPlainTextEdit>(form, u"Memo1"_s)
            ->setPlainText(
                u"Какие фигуры на рисунке?\nНажмите кнопку звука, чтобы услышать вопрос."_s);
        control<QLineEdit>(form, u"Edit1"_s)->setText(u"Квадрат и круг"_s);
        control<QLineEdit>(form, u"Edit2"_s)->setText(u"Треугольник и круг"_s);
        control<QCheckBox>(form, u"CheckBox1"_s)->setChecked(true);
        click(form, u"Button3"_s);
        click(form, u"Button1"_s);
        saved = save(form, output, u"media.png"_s) && saved;

        click(form, u"Button6"_s);
        const QString grades[] = {u"2"_s, u"1"_s, u"0"_s, u"1.5"_s};
        for (int i = 0; i < 4; ++i)
            control<QLineEdit>(form, u"Edit%1"_s.arg(7 + i))->setText(grades[i]);
        saved = save(form, output, u"criteria.png"_s) && saved;

        control<QAction>(form, u"N5"_s)->trigger();
        saved = save(form, output, u"help.png"_s) && saved;
    }
    QDir::setCurrent(callersDir);
    return saved && prompts.quiet ? 0 : 1;
}
