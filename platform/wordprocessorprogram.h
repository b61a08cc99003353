#pragma once

#include <QString>

#include <variant>

// The program that opens the documents a print writes: LibreOffice when it is on the PATH and
// can show a window, else the desktop's default application for OpenDocument text.
struct WordProcessorProgram
{
    // Nothing: only a LibreOffice built without windows is there, which would open the
    // document unseen; the document is written all the same, for the user to open.
    enum class Kind { LibreOffice, DesktopDefault, Nothing };

    Kind kind = Kind::LibreOffice;
    // LibreOffice's executable; empty for the desktop's default application.
    QString executable;
    // As the user knows the program.
    QString name;
    // Why nothing will show the document, for Nothing.
    QString reason;
};

// The program, or why there is none.
std::variant<WordProcessorProgram, QString> findWordProcessorProgram();

// Whether the LibreOffice of this executable can open a window. The build without a user
// interface (Debian's "-nogui" packages) has no window-system plugin beside its program; a
// launcher that does not lead to a LibreOffice program folder is taken at its word.
bool libreOfficeShowsWindows(const QString &executable);

// Starts the program on file without waiting for it. LibreOffice opens the file as a new,
// untitled document, so that saving it asks for a name of the user's own. Empty on success,
// else why.
QString startWordProcessorProgram(const WordProcessorProgram &program, const QString &file);
