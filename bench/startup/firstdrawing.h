#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <unistd.h>

// Ends the process as soon as the window has been drawn once: what the start-up figures time.
// The runner starts the clock when it starts the process, so nothing here keeps time.
class FirstDrawing final : public QObject
{
public:
    explicit FirstDrawing(QWidget &window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // After the paint event has been handled, the window is on its backing store.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [] { _exit(EXIT_SUCCESS); });
        return false;
    }
};
