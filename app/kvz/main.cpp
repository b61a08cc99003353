#include "app/kvz/kvzcommands.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

QtMessageHandler defaultMessageHandler = nullptr;

// What Qt says while it starts, about the session it finds (no runtime folder, ...), is no
// output of the tool; its fatal errors still are.
void dropRemarks(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        defaultMessageHandler(type, context, message);
}

// Off screen, so that no display is needed; Qt's own options never come from the tool's
// arguments.
void startGuiWithoutDisplay(std::optional<QGuiApplication> &application, int &argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultMessageHandler = qInstallMessageHandler(dropRemarks);
    application.emplace(argc, argv);
    qInstallMessageHandler(defaultMessageHandler);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    // Text in a metafile is drawn with fonts, which only a GUI application has.
    int guiArgc = 1;
    char *guiArgv[] = {argv[0], nullptr};
    std::optional<QGuiApplication> application;
    if (arguments.value(0) == u"export-moodle")
        startGuiWithoutDisplay(application, guiArgc, guiArgv);
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    const int exitCode = Kvz::run(arguments, out, err);
    // A dump into a full disk must not pass for a dump.
    if (!out.flush() && exitCode == Kvz::Done) {
        err.write(
            QStringLiteral("kvizory-kvz: standard output: %1\n").arg(out.errorString()).toUtf8());
        return Kvz::Faulty;
    }
    return exitCode;
}
