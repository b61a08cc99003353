// The editor started as its program starts it, until the window has been drawn once.
#include "app/editorstart.h"
#include "bench/startup/firstdrawing.h"

#include <memory>

int main(int argc, char *argv[])
{
    std::unique_ptr<FirstDrawing> drawing;
    return RunEditor(argc, argv, [&drawing](QWidget &window) {
        drawing = std::make_unique<FirstDrawing>(window);
    });
}
