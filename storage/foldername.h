#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

// The first rule a folder name breaks, with what breaks it.
struct FolderNameCheck
{
    enum class Rule {
        Usable,
        Empty,
        EndsInBlankOrDot,
        // A character Windows keeps for paths and devices.
        ReservedCharacter,
        ControlCharacter,
        // The part before the first dot names a device: CON, PRN, AUX, NUL, COM1..9, LPT1..9.
        DeviceName,
        OutsideCodePage,
    };
    Rule rule = Rule::Usable;
    // The character to blame, or the device's name.
    QString culprit;

    bool operator==(const FolderNameCheck &) const = default;
};
FolderNameCheck checkFolderName(QStringView name);

// Whether a test name can be a folder on the pupils' Windows computers and be stored in the
// test file: no reserved characters or device names, no trailing blank or dot, and every
// character within code page 1251.
bool isUsableFolderName(QStringView name);

// Whether a name of the model (code page 1251) names a file directly inside the test folder:
// not empty, no "/" or "\\" and not "." or "..". Names read from a test file can hold anything,
// and nothing outside the test folder may be touched because of one.
bool isBareFileName(std::string_view name);
