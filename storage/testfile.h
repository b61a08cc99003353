#pragma once

#include "model/testmodel.h"
#include "storage/readoutcome.h"

#include <QString>

#include <string>
#include <string_view>

class QByteArray;
class QIODevice;

struct FileResult
{
    bool ok = true;
    // The system's reason for a failure, for the user.
    QString error;
};

// XORs every byte with the file's mask, TestFileFormat::Mask (0x15); its own inverse.
std::string Scramble(std::string_view line);

// The whole file as WriteTestFile writes it: the title, questions 1..QuestionCount and the
// criteria of the model.
QByteArray ComposeTestFile(const TestModel &model);

// Replaces the file at path with the whole test. On failure the previous file stays as it was
// and no temporary file is left behind.
FileResult WriteTestFile(const QString &path, const TestModel &model);

// Reads a test from device, open for reading, into the model, starting from an empty test (no
// questions, counters 0, no title, empty criteria). Short of Read, what was read until then
// stays in the model. The device is read in chunks, so a large test is never held twice.
ReadOutcome ReadTestData(QIODevice &device, TestModel &model);

// Binds model.TestFile to path and reads the file into the model as ReadTestData does.
ReadResult ReadTestFile(const QString &path, TestModel &model);
