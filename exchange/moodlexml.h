#pragma once

#include "exchange/exchangetest.h"

#include <QByteArray>

// Moodle's XML question format: a <quiz> of <question> elements, files embedded in base64.
namespace Exchange {

// UTF-8 with its declaration: the notes as a comment, a category named after the title, then
// one multiple-choice question per question.
QByteArray writeMoodleXml(const Test &test);

// The multiple-choice questions with 2 to 5 options; every other question is skipped with its
// reason. The document may declare no document type, so that no entity comes from outside.
ReadResult readMoodleXml(const QByteArray &xml);

} // namespace Exchange
