#include "editor/tform1.h"
#include "platform/audioexit.h"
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

namespace {

int runEditor(int argc, char *argv[])
{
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
    form.show();
    const QString testFile = QApplication::arguments().value(1);
    if (!testFile.isEmpty())
        form.openTest(testFile);
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    ExitAfterAudio(runEditor(argc, argv));
}
