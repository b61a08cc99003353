// The editor started as its program starts it, until the window has been drawn once.
#include "bench/startup/firstdrawing.h"
#include "editor/tform1.h"
#include "platform/fileservices.h"
#include "platform/heldxdisplay.h"
#include "platform/opendocumentwordprocessor.h"
#include "platform/qtprompts.h"
#include "platform/qtsoundplayer.h"
#include "platform/windowslook.h"
#include "workflow/programtitle.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[])
{
    const HeldXDisplay display;
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(Workflow::programTitle());
    WindowsLook::applyToApplication();
    QTranslator qtTranslations;
    if (qtTranslations.load(QStringLiteral("qtbase_ru"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);
    QtPrompts prompts;
    QtFileServices files;
    QtSoundPlayer soundPlayer;
    OpenDocumentWordProcessor wordProcessor;
    TForm1 form({prompts, files, soundPlayer, wordProcessor});
    QApplication::setWindowIcon(form.windowIcon());
    const FirstDrawing drawing(form);
    form.show();
    return QApplication::exec();
}
