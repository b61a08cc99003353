#pragma once

#include "model/testmodel.h"
#include "model/vopros.h"
#include "storage/testfile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The test as JSON, for reading and editing a test file with ordinary tools.
namespace Kvz {

// What pack hands to WriteTestFile; element 0 of Questions is unused like in the model.
struct PackedTest
{
    std::string title;
    std::vector<Vopros> Questions;
    std::uint16_t QuestionCount = 0;
    Criteria criteria;
};

// Questions 1..QuestionCount exactly as the model holds them, as UTF-8 JSON.
QByteArray testToJson(const TestModel &model, const Criteria &criteria);

// Nullopt with a one-line reason when json is no test. Texts are taken as they stand, so a
// dumped test packs back to the same bytes.
std::optional<PackedTest> testFromJson(const QByteArray &json, QString &reason);

} // namespace Kvz
