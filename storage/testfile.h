#pragma once

#include "model/testmodel.h"
#include "platform/filereplacement.h"
#include "storage/keyvalue.h"
#include "storage/readoutcome.h"
#include "storage/testfileformat.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

class FileWriting;
class QIODevice;

// XORs every byte with the file's mask, TestFileFormat::Mask (0x15); its own inverse.
std::string Scramble(std::string_view line);

// The whole file as WriteTestFile writes it: the title, questions 1..QuestionCount and the
// criteria of the model.
QByteArray composeTestFile(const TestModel &model);

// The file composed, and the first value that would read back as a key (findKeyValue), from one
// walk over the test; a save checks and composes with it at once.
struct ComposedTestFile
{
    QByteArray bytes;
    std::optional<KeyValue> keyValue;
};
ComposedTestFile composeCheckedTestFile(const TestModel &model);

// Replaces the file at path with the whole test, as replaceFile does: only a regular file, a new
// path or a link to one; on failure the previous file stays as it was and no temporary file is
// left behind. A test with a value that would read back as a key (findKeyValue) is refused with
// keyValueMessage, and nothing is written.
FileResult WriteTestFile(const QString &path, const TestModel &model);
// The same through the given system calls, which a test can make fail.
FileResult WriteTestFile(const QString &path, const TestModel &model, FileWriting &files);

// Reads a test from device, open for reading, into the model, starting from an empty test (no
// questions, counters 0, no title, empty criteria). Short of Read, what was read until then
// stays in the model. The device is read in pieces into the test's arena, whose bytes its texts
// then look at, so a large test is never held twice, and never past maxSize bytes, whatever size
// it states: beyond them it is faulty.
ReadOutcome readTestData(QIODevice &device, TestModel &model,
                         qint64 maxSize = TestFileFormat::MaxFileSize);

// Binds model.TestFile to path and reads the file into the model as readTestData does.
ReadResult ReadTestFile(const QString &path, TestModel &model);
