#pragma once

#include "model/testmodel.h"

class QIODevice;

namespace Kvz {

// Writes questions 1..QuestionCount exactly as the model holds them, as UTF-8 JSON laid out as
// Qt's indented documents are, question by question through a small buffer, so that a dump of
// any size holds no more than the test itself. False once a write to out fails.
bool writeTestJson(const TestModel &model, QIODevice &out);

} // namespace Kvz
