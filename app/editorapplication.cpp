#include "app/editorapplication.h"

#include "editor/tform1.h"
#include "platform/fileservices.h"
#include "platform/filewriting.h"
#include "platform/heldxdisplay.h"
#include "platform/modulesoundplayer.h"
#include "platform/opendocumentwordprocessor.h"
#include "platform/picturehelper.h"
#include "platform/qtprompts.h"
#include "platform/windowslook.h"
#include "workflow/programtitle.h"
#include "workflow/recoverycopy.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

int runEditor(int argc, char *argv[], Prompts *prompts,
              const std::function<void(TForm1 &)> &started)
{
    const HeldXDisplay display;
    QApplication app(argc, argv);
    // The user's state folder is named after the program, whatever its binary is called.
    QApplication::setApplicationName(u"kvizory"_s);
    QApplication::setApplicationDisplayName(Workflow::programTitle());
    WindowsLook::applyToApplication();

    // Qt's own buttons and dialogs speak Russian like the rest of the editor.
    QTranslator qtTranslations;
    if (qtTranslations.load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    QtPrompts systemPrompts;
    QtFileServices files;
    PosixFileWriting fileWriting;
    Workflow::RecoveryCopy recovery(
        Workflow::RecoveryFolder(Workflow::RecoveryFolder::standardPath()), fileWriting);
    ModuleSoundPlayer soundPlayer;
    OpenDocumentWordProcessor wordProcessor;
    HelperPictureDecoder pictureDecoder;
    TForm1 form({prompts ? *prompts : systemPrompts, files, fileWriting, recovery, soundPlayer,
                 wordProcessor, pictureDecoder});
    QApplication::setWindowIcon(form.windowIcon());
    form.show();
    // A test file given, as a double-click in the file manager gives it, opens as "Открыть тест"
    // opens the file chosen.
    const QString testFile = QApplication::arguments().value(1);
    if (!testFile.isEmpty())
        form.openTest(testFile);
    if (started)
        started(form);
    return QApplication::exec();
}
