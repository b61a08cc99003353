/*
 * Finds a program to show an OpenDocument text and starts it on a file. findWordProcessorProgram
 * tries the LibreOffice commands first, then the desktop's default application, and answers with a
 * program or with the reason there is none. startWordProcessorProgram acts on the kind in that
 * answer and returns an empty string on success, otherwise words for the user. On Unix other than
 * macOS the default comes from the xdg tools, elsewhere from QDesktopServices.
 */
#include "platform/wordprocessorprogram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
#include <QDesktopServices>
#include <QUrl>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// Said of the desktop's default application when its own name cannot be told.
const QString unnamedDefaultApplication = u"для документов OpenDocument"_s;

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#define KVIZORY_XDG_DESKTOP

// The desktop file that "xdg-mime" names as the default application for OpenDocument text, or
// nothing when there is none.
QString defaultDesktopId()
{
    const QString xdgMime = QStandardPaths::findExecutable(u"xdg-mime"_s);
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.start(xdgMime, {u"query"_s, u"default"_s, u"application/vnd.oasis.opendocument.text"_s});
    // This also returns false when the query could not start. A query that hangs is killed after
    // five seconds, and the second wait lets it end before the QProcess is destroyed.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    // The output ends in a line break, which would spoil the file lookup; empty output counts as
    // no default.
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

// The Russian name of a desktop entry when it has one, else its plain name.
QString desktopEntryName(const QString &desktopId)
{
    // When no such entry is found the path is empty, the open fails, and the caller falls back to
    // the unnamed wording.
    QFile file(QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inEntry = false;
    QString name;
    QString russianName;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            // Other groups, such as those of desktop actions, have Name keys of their own, which
            // must not replace the application's.
            inEntry = line == "[Desktop Entry]"_L1;
            continue;
        }
        // Split at the first equals sign, so a value may hold more of them: "Name=A=B" gives
        // "A=B".
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntry || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == "Name"_L1)
            name = value;
        else if (key == "Name[ru]"_L1)
            russianName = value;
    }
    return russianName.isEmpty() ? name : russianName;
}
#endif

QString startDetached(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // An empty string means that the program was started.
    if (process.startDetached())
        return {};
    return u"Не удалось запустить %1: %2"_s.arg(program, process.errorString());
}

} // namespace

bool libreOfficeShowsWindows(const QString &executable)
{
    // The command found may be a link, so it is followed to the folder of the real program, where
    // soffice.bin and the plugins lie side by side.
    const QDir program = QFileInfo(QFileInfo(executable).canonicalFilePath()).dir();
    // Without soffice.bin the folder tells nothing, as with a wrapper script, and windows are
    // assumed.
    if (!program.exists(u"soffice.bin"_s))
        return true;
    // The libvclplug_ libraries connect LibreOffice to a desktop toolkit; a folder with none of
    // them belongs to a build without windows.
    return !program.entryList({u"libvclplug_*"_s}, QDir::Files).isEmpty();
}

std::variant<WordProcessorProgram, QString> findWordProcessorProgram()
{
    bool windowlessLibreOffice = false;
    for (const QString &command : {u"soffice"_s, u"libreoffice"_s}) {
        const QString executable = QStandardPaths::findExecutable(command);
        if (executable.isEmpty())
            continue;
#ifdef KVIZORY_XDG_DESKTOP
        if (!libreOfficeShowsWindows(executable)) {
            // Remembered for the choice below, while the other command may still lead to an
            // installation that has windows.
            windowlessLibreOffice = true;
            continue;
        }
#endif
        return WordProcessorProgram{
            WordProcessorProgram::Kind::LibreOffice, executable, u"LibreOffice Writer"_s, {}};
    }
#ifdef KVIZORY_XDG_DESKTOP
    const QString desktopId = defaultDesktopId();
    // The desktop would hand the document to the same LibreOffice that shows nothing.
    const bool usable = !desktopId.isEmpty() &&
                        !QStandardPaths::findExecutable(u"xdg-open"_s).isEmpty() &&
                        !(windowlessLibreOffice && desktopId.startsWith(u"libreoffice"_s));
    // With a windowless soffice and the default "libreoffice-writer.desktop", usable is false and
    // this answer is given. It counts as a program, but startWordProcessorProgram only returns its
    // reason.
    if (!usable && windowlessLibreOffice)
        return WordProcessorProgram{
            WordProcessorProgram::Kind::Nothing,
            {},
            u"LibreOffice Writer"_s,
            u"Установленный LibreOffice собран без окон (пакет libreoffice-writer-nogui) и не "
            u"может показать документ, а другой программы для документов OpenDocument (.odt) не "
            u"найдено. Установите пакет libreoffice-writer."_s};
    if (!usable)
        return u"Для печати нужна программа LibreOffice Writer (команда soffice или libreoffice) "
               u"или другая программа, открывающая документы OpenDocument (.odt), но ни одной "
               u"не найдено."_s;
    const QString name = desktopEntryName(desktopId);
    return WordProcessorProgram{WordProcessorProgram::Kind::DesktopDefault,
                                {},
                                name.isEmpty() ? unnamedDefaultApplication : name,
                                {}};
#else
    Q_UNUSED(windowlessLibreOffice)
    return WordProcessorProgram{
        WordProcessorProgram::Kind::DesktopDefault, {}, unnamedDefaultApplication, {}};
#endif
}

QString startWordProcessorProgram(const WordProcessorProgram &program, const QString &file)
{
    if (program.kind == WordProcessorProgram::Kind::Nothing)
        return program.reason;
    // With -n LibreOffice takes the file as a template for a new document, so saving does not
    // write over the file.
    if (program.kind == WordProcessorProgram::Kind::LibreOffice)
        return startDetached(program.executable, {u"-n"_s, file});
#ifdef KVIZORY_XDG_DESKTOP
    return startDetached(QStandardPaths::findExecutable(u"xdg-open"_s), {file});
#else
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        return {};
    return u"Не удалось открыть %1 программой %2."_s.arg(file, program.name);
#endif
}
