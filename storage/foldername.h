#pragma once

#include <QStringView>

// Whether a test name can be a folder on the pupils' Windows computers and be stored in the
// test file: no reserved characters or device names, no trailing blank or dot, and every
// character within code page 1251.
bool IsUsableFolderName(QStringView name);
