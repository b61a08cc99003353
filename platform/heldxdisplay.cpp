/*
 * Tries every 50 ms to connect to the X server until it succeeds or the patience runs out. A
 * failure raises no error and shows only in isHeld().
 */
#include "platform/heldxdisplay.h"

#include <QByteArray>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <thread>

namespace {

// Qt opens the window on X when no other platform is asked for.
bool windowGoesToX()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return !qEnvironmentVariableIsEmpty("DISPLAY") &&
           (platform.isEmpty() || platform.startsWith("xcb"));
}

} // namespace

HeldXDisplay::HeldXDisplay(std::chrono::milliseconds patience)
{
    if (!windowGoesToX())
        return;
    constexpr std::chrono::milliseconds pause(50);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        xcb_connection_t *const connection = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(connection)) {
            m_connection = connection;
            return;
        }
        // xcb_connect returns an object even when it fails, and that has to be released too.
        xcb_disconnect(connection);
        // Stops when the next try would come after the deadline; a patience of 0 still gets one
        // try.
        if (std::chrono::steady_clock::now() + pause > deadline)
            return;
        std::this_thread::sleep_for(pause);
    }
}

HeldXDisplay::~HeldXDisplay()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}
