/*
 * Builds the editor from one function's locals and runs its event loop, returning what the loop
 * returns. The services are created before the window that is handed them, so they are destroyed
 * after it. The optional callback gets the finished window before it is shown.
 */
#include "app/editorstart.h"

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

using namespace Qt::StringLiterals;

int RunEditor(int argc, char *argv[], const std::function<void(QWidget &)> &beforeShow)
{
    // Made before the application and, as locals go in reverse order, destroyed after it.
    const HeldXDisplay display;
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(Workflow::programTitle());
    WindowsLook::applyToApplication();

    // Qt's own buttons and dialogs speak Russian like the rest of the editor.
    QTranslator qtTranslations;
    if (qtTranslations.load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    QtPrompts prompts;
    QtFileServices files;
    QtSoundPlayer soundPlayer;
    OpenDocumentWordProcessor wordProcessor;
    TForm1 form({prompts, files, soundPlayer, wordProcessor});
    QApplication::setWindowIcon(form.windowIcon());
    if (beforeShow)
        beforeShow(form);
    form.show();
    return QApplication::exec();
}
