// Opens a window on X as the editor does, holding the display first; exits 0 once the window is
// shown, so that a test can start it before the X server is up.
#include "platform/heldxdisplay.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

int main(int argc, char *argv[])
{
    const HeldXDisplay display;
    QGuiApplication app(argc, argv);
    QWindow window;
    window.resize(100, 100);
    window.show();
    QTimer::singleShot(0, &app, [&] { QGuiApplication::exit(window.isVisible() ? 0 : 1); });
    return QGuiApplication::exec();
}
