#pragma once

#include "model/testmodel.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The test as JSON, for reading and editing a test file with ordinary tools.
namespace Kvz {

// The title, questions and criteria of a test; nullopt with a one-line reason when json is no
// test. Texts are taken as they stand, so a dumped test packs back to the same bytes.
std::optional<TestModel> testFromJson(const QByteArray &json, QString &reason);

// Why a test from JSON cannot become a test file as it stands, in the JSON's terms; empty when it
// can. The editor never stores such a test: a sound or picture name that is no bare file name,
// an empty threshold before a filled one (the file would move the later ones up), or a value
// that would read back as one of the file's keys.
QString whyNoTestFile(const TestModel &test);

} // namespace Kvz
