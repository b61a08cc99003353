#pragma once

#include "model/testmodel.h"

#include <QtGlobal>

#include <optional>

class QIODevice;

namespace Kvz {

// The test of a JSON document read as it streams by, with testFromJson's rules, so that packing
// never holds the document whole. Nothing whenever the document is anything but a well-formed
// test (not JSON, a value of the wrong kind, a key given twice ...), or once more than maxSize
// bytes came: testFromJson then says why.
std::optional<TestModel> readTestJson(QIODevice &json, qint64 maxSize);

} // namespace Kvz
