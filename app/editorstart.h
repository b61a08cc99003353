#pragma once

#include <functional>

class QWidget;

// The editor started as its program starts it: the display held, the application with its look
// and Qt's Russian texts, the services, the window; then the event loop until the window closes.
// beforeShow, if given, has the window just before it shows (the start-up benchmark watches it).
int RunEditor(int argc, char *argv[], const std::function<void(QWidget &)> &beforeShow = {});
