/*
 * Creates the folder and empty file of a newly named test, and takes them away again when the test
 * is closed unsaved. The two functions are linked through the model: creation records the file in
 * namedTestFile, and removal deletes that file only while its size is still 0.
 */
#include "storage/testfolder.h"

#include "platform/cp1251.h"
#include "platform/fileservices.h"
#include "storage/foldername.h"
#include "storage/testfileformat.h"

#include <QDir>

TestFolderOutcome CreateTestFolder(FileServices &files, TestModel &model, const QString &name)
{
    const QString folder = QDir(model.TestDir).filePath(name);
    if (files.folderExists(folder))
        return TestFolderOutcome::AlreadyExists;
    // The name is checked first, so an unusable one never reaches makeFolder.
    if (!isUsableFolderName(name) || !files.makeFolder(folder))
        return TestFolderOutcome::CannotCreate;

    const QString previousDir = model.TestDir;
    model.TestDir = folder;
    files.setCurrentDir(folder);

    const QString fileName = name + TestFileFormat::FileExtension;
    const QString testFile = QDir(folder).filePath(fileName);
    if (!files.createEmptyFile(testFile)) {
        model.TestDir = previousDir;
        files.setCurrentDir(previousDir);
        return TestFolderOutcome::CannotCreate;
    }
    model.TestFileName = Cp1251::fromUnicode(fileName);
    model.TestFile = testFile;
    model.namedTestFile = testFile;
    return TestFolderOutcome::Created;
}

void removeUnsavedTest(FileServices &files, const TestModel &model)
{
    // A test file that holds anything has been saved once and is the teacher's work.
    if (!model.namedTestFile.isEmpty() && files.fileSize(model.namedTestFile) == 0)
        files.deleteFile(model.namedTestFile);
    // Windows does not remove a folder that is a process's current directory, so it is left first.
    files.setCurrentDir(model.StartDir);
    if (model.TestDir != model.StartDir)
        files.removeEmptyFolder(model.TestDir);
}
