#pragma once

#include <chrono>

struct xcb_connection_t;

// The X display the window is to open on, reached before Qt reaches for it. An X server whose
// last client leaves resets itself and for a few milliseconds drops the connections it accepts,
// and one that is still starting refuses them; Qt then gives up at once and aborts the program
// before its window shows. This keeps trying for a while, and holds its connection for its own
// lifetime, so that the server cannot reset under Qt as it connects. Without a DISPLAY, or on
// another platform than X, it does nothing.
class HeldXDisplay final
{
public:
    explicit HeldXDisplay(std::chrono::milliseconds patience = std::chrono::seconds(3));
    ~HeldXDisplay();

    HeldXDisplay(const HeldXDisplay &) = delete;
    HeldXDisplay &operator=(const HeldXDisplay &) = delete;

    bool isHeld() const { return m_connection != nullptr; }

private:
    xcb_connection_t *m_connection = nullptr;
};
