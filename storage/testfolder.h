#pragma once

#include "model/testmodel.h"

#include <QString>

class FileServices;

enum class TestFolderOutcome {
    Created,
    AlreadyExists,
    CannotCreate,
};

// Makes the folder model.TestDir/name with the empty test file name.kvz in it and makes it the
// test folder and the current directory. On failure TestDir keeps its value.
TestFolderOutcome CreateTestFolder(FileServices &files, TestModel &model, const QString &name);

// The clean-up of closing without saving: the naming step's test file goes while it is still
// empty, and the test folder goes when nothing is left in it. Every step is silent.
void removeUnsavedTest(FileServices &files, const TestModel &model);
