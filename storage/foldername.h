#pragma once

#include <QStringView>

#include <string_view>

// Whether a test name can be a folder on the pupils' Windows computers and be stored in the
// test file: no reserved characters or device names, no trailing blank or dot, and every
// character within code page 1251.
bool IsUsableFolderName(QStringView name);

// Whether a name of the model (code page 1251) names a file directly inside the test folder:
// not empty, no "/" or "\\" and not "." or "..". Names read from a test file can hold anything,
// and nothing outside the test folder may be touched because of one.
bool IsBareFileName(std::string_view name);
