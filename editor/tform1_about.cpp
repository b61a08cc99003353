#include "editor/tform1.h"

#include "help/taboutbox.h"

// Made hidden with the window and kept until the program ends.
void TForm1::createAboutBox()
{
    AboutBox = new TAboutBox(this);
}

void TForm1::N6Click()
{
    AboutBox->showInFront();
}
