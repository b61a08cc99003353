// The editor started as its program starts it, until the window has been drawn once.
#include "app/editorapplication.h"
#include "bench/startup/firstdrawing.h"
#include "editor/tform1.h"

#include <memory>

int main(int argc, char *argv[])
{
    std::unique_ptr<FirstDrawing> drawing;
    return runEditor(argc, argv, nullptr,
                     [&drawing](TForm1 &form) { drawing = std::make_unique<FirstDrawing>(form); });
}
