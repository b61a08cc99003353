#pragma once

#include <QString>

#include <variant>

// The program that opens the documents a print writes: LibreOffice when it is on the PATH, else
// the desktop's default application for OpenDocument text.
struct WordProcessorProgram
{
    enum class Kind { LibreOffice, DesktopDefault };

    Kind kind = Kind::LibreOffice;
    // LibreOffice's executable; empty for the desktop's default application.
    QString executable;
    // As the user knows the program.
    QString name;
};

// The program, or why there is none.
std::variant<WordProcessorProgram, QString> FindWordProcessorProgram();

// Starts the program on file without waiting for it. LibreOffice opens the file as a new,
// untitled document, so that saving it asks for a name of the user's own. Empty on success,
// else why.
QString StartWordProcessorProgram(const WordProcessorProgram &program, const QString &file);
