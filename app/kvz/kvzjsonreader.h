#pragma once

#include "model/testmodel.h"

#include <optional>

class QIODevice;

namespace Kvz {

// The test of a JSON document read as it streams by, with testFromJson's rules, so that packing
// never holds the document whole. Nothing whenever the document is anything but a well-formed
// test (not JSON, a value of the wrong kind, a key given twice ...): testFromJson then says why.
std::optional<TestModel> readTestJson(QIODevice &json);

} // namespace Kvz
