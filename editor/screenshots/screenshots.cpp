// Takes the README's pictures of the editor: the naming box at start-up and the question screen
// once a test has been named, rendered offscreen into the folder given as the only argument.

#include "editor/tform1.h"
#include "platform/fileservices.h"
#include "platform/qtprompts.h"
#include "platform/windowslook.h"
#include "workflow/programtitle.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvizory-screenshots FOLDER\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    QApplication::setApplicationDisplayName(Workflow::programTitle());
    WindowsLook::applyToApplication();

    // The test folder is made in a folder of its own, never in the caller's.
    const QString callersDir = QDir::currentPath();
    QTemporaryDir startDir;
    if (!startDir.isValid() || !QDir::setCurrent(startDir.path()))
        return 1;

    QtPrompts prompts;
    QtFileServices files;
    bool saved = false;
    {
        TForm1 form(prompts, files);
        form.show();
        saved = save(form, output, u"naming.png"_s);

        control<QLineEdit>(form, u"Edit6"_s)->setText(u"Дроби, 5 класс"_s);
        control<QPushButton>(form, u"Button4"_s)->click();
        control<QPlainTextEdit>(form, u"Memo1"_s)->setPlainText(u"Сколько будет 1/2 + 1/4?"_s);
        control<QLineEdit>(form, u"Edit1"_s)->setText(u"2/6"_s);
        control<QLineEdit>(form, u"Edit2"_s)->setText(u"3/4"_s);
        control<QLineEdit>(form, u"Edit3"_s)->setText(u"1/8"_s);
        control<QCheckBox>(form, u"CheckBox2"_s)->setChecked(true);
        saved = save(form, output, u"question.png"_s) && saved;
    }
    QDir::setCurrent(callersDir);
    return saved ? 0 : 1;
}
