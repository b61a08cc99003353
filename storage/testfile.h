#pragma once

#include "model/testmodel.h"
#include "model/vopros.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QByteArray;
class QIODevice;

// The grading texts exactly as typed: thresholds for the marks "5", "4", "3" and the minutes
// allowed for one question (empty: no limit).
struct Criteria
{
    std::string Five;
    std::string Four;
    std::string Three;
    std::string Time;

    bool operator==(const Criteria &) const = default;
};

struct FileResult
{
    bool ok = true;
    // The system's reason for a failure, for the user.
    QString error;
};

// XORs every byte with the file's mask, TestFileFormat::Mask (0x15); its own inverse.
std::string Scramble(std::string_view line);

// The whole file as WriteTestFile writes it.
QByteArray ComposeTestFile(std::string_view title, const std::vector<Vopros> &Questions,
                           std::uint16_t QuestionCount, const Criteria &criteria);

// Replaces the file at path with the whole test. On failure the previous file stays as it was
// and no temporary file is left behind.
FileResult WriteTestFile(const QString &path, std::string_view title,
                         const std::vector<Vopros> &Questions, std::uint16_t QuestionCount,
                         const Criteria &criteria);

// Reads a test from device, open for reading, into the model, starting from an empty test
// (no questions, counters 0, no title, empty criteria). False: it cannot be read or the test is
// faulty; what was read until then stays in the model. The device is read in chunks, so a large
// test is never held twice.
bool ReadTestData(QIODevice &device, TestModel &model, Criteria &criteria);

// Binds model.TestFile to path and reads the file. False: it cannot be read or is faulty.
// A true result with QuestionCount 0 is a test without questions, faulty too for the editor.
bool ReadTestFile(const QString &path, TestModel &model, Criteria &criteria);
