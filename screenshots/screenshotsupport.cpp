/*
 * Prepares the offscreen screen, reads the folder arguments and saves a window's image for the
 * screenshot programs. The screen is described in a JSON file whose path reaches Qt through an
 * environment variable. Failures come back as false for the caller to turn into an exit code.
 */
#include "screenshots/screenshotsupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryFile>
#include <QWidget>

#include <cstdio>

namespace {

const char screenConfig[] = R"({"screens": [{"name": "classroom", "x": 0, "y": 0,
    "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

// Lets the window system deliver what showing and maximising the window set off.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    // Runs the full 300 ms even when no event is waiting, since timers and delayed repaints can
    // still fall due; one call handles events for at most about 50 ms.
    while (timer.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

bool useClassroomScreen(QTemporaryFile &screen)
{
    // sizeof counts the closing zero byte, so 1 is taken off to write and expect the JSON alone.
    if (!screen.open() || screen.write(screenConfig) != qint64(sizeof screenConfig - 1))
        return false;
    // Closing flushes the text to disk for Qt to read; the file itself remains until screen is
    // destroyed.
    screen.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    return true;
}

bool screenshotFolders(int argc, char *argv[], const char *program, QDir &output, QDir &fixtures)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER MEDIA_FIXTURES\n", program);
        return false;
    }
    output.setPath(QString::fromLocal8Bit(argv[1]));
    fixtures.setPath(QString::fromLocal8Bit(argv[2]));
    return true;
}

bool saveScreenshot(QWidget &window, const QDir &folder, const QString &name)
{
    settle();
    const QString path = folder.filePath(name);
    if (window.grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

void ScreenshotPrompts::shown(const QString &text)
{
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    quiet = false;
}
