/*
 * Shows one test in a window and runs the event loop until it ends. runTest sets up the
 * application, reads the command line and passes the test's path, the results folder and the
 * services to openRunWindow. Its return value, the exit code, goes to exitAfterAudio.
 */
#include "platform/audioexit.h"
#include "platform/clock.h"
#include "platform/filewriting.h"
#include "platform/heldxdisplay.h"
#include "platform/modulesoundplayer.h"
#include "platform/qtprompts.h"
#include "platform/windowslook.h"
#include "runner/resultsfolder.h"
#include "runwindow/runwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

int runTest(int argc, char *argv[])
{
    // As the editor: an X server resetting after its last client refuses Qt's one attempt.
    const HeldXDisplay display;
    // display is declared before app and so is destroyed after it: it outlasts Qt's whole use of
    // the display.
    QApplication app(argc, argv);
    // The user's data folder, where the results go by default, is named after it.
    QApplication::setApplicationName(u"kvizory-run"_s);
    QApplication::setApplicationDisplayName(u"Квизорий — тестирование"_s);
    QApplication::setApplicationVersion(QStringLiteral(KVIZORY_VERSION));
    WindowsLook::applyToApplication();

    // The application does not own the translator, so it has to live here until the event loop has
    // ended.
    QTranslator qtTranslations;
    if (qtTranslations.load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Даёт ученикам тест, сделанный в Квизории, и записывает "
                                     u"результат каждого ученика."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(u"тест"_s, u"Папка теста или его файл (.kvz)."_s,
                                 u"[ПАПКА | ПАПКА/ИМЯ.kvz]"_s);
    const QCommandLineOption results(
        u"results"_s,
        u"Папка, куда записываются результаты (иначе переменная KVIZORY_RESULTS или папка "
        u"results в данных пользователя)."_s,
        u"папка"_s);
    const QCommandLineOption fullScreen(u"fullscreen"_s,
                                        u"Во весь экран; Esc не выходит из него во время теста."_s);
    parser.addOption(results);
    parser.addOption(fullScreen);
    // Help, the version and an unknown option end the program inside process; nothing below runs
    // then.
    parser.process(app);

    // The window is given these objects, so they are declared before it and destroyed after it.
    QtPrompts prompts;
    ModuleSoundPlayer sound;
    const SystemClock clock;
    PosixFileWriting files;
    const std::unique_ptr<RunWindow> window = openRunWindow(
        parser.positionalArguments().value(0),
        chooseResultsFolder(parser.value(results), qEnvironmentVariable("KVIZORY_RESULTS")),
        {prompts, sound, clock, files});
    // A cancelled dialog leaves nothing to do; a test that will not open has been said.
    if (!window)
        return parser.positionalArguments().isEmpty() ? 0 : 1;
    QApplication::setWindowIcon(window->windowIcon());
    if (parser.isSet(fullScreen))
        window->showFullScreen();
    else
        window->show();
    return QApplication::exec();
}

} // namespace

// runTest returns before exitAfterAudio is called, so the window, the sound player and the
// application are already destroyed by then.
int main(int argc, char *argv[])
{
    exitAfterAudio(runTest(argc, argv));
}
