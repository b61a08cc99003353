#pragma once

#include "storage/medianames.h"

#include <QString>

#include <cstdint>
#include <string_view>

class FileServices;

// The path of the file that a name of the model addresses in the test folder, or an empty
// string when the name may address none: names read from a test file can hold anything, so
// only a bare file name counts, and a symbolic link is never followed out of the folder. A folder
// made on Windows may name "Рис1.BMP" for the file "рис1.bmp", which Windows finds: with no file
// of the exact name, the one file whose name differs only in letter case (Cyrillic too) is
// meant; with none or several, the exact path, where there is no file.
QString mediaFilePath(const QString &testDir, std::string_view name);

// Whether the name addresses a plain file in the test folder.
bool mediaFileExists(const QString &testDir, std::string_view name);

// The remove commands: deletes the copy that the question's sound or picture names, unless
// another use in the test still names it or it is the test file itself. The question's name is left
// for the caller to empty. True when a file was deleted.
bool deleteMediaCopy(FileServices &files, const TestModel &model, std::uint16_t question,
                     MediaKind kind);

// What attaching a chosen file does to the test folder.
struct MediaAttachment
{
    // The bare name the question stores (code page 1251).
    std::string name;
    // Where the chosen file is copied.
    QString copyPath;
};

// The attach commands: the name under which the chosen file goes into the test folder, sharing
// the copy of another use only when it holds the same bytes.
MediaAttachment planMediaAttachment(const TestModel &model, std::uint16_t question, MediaKind kind,
                                    const QString &chosenPath);
