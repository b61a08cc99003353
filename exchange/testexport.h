#pragma once

#include "exchange/exchangetest.h"
#include "model/criteria.h"
#include "model/testmodel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A test and its folder as the formats of other quiz programs take them.
namespace Exchange {

// The picture file at path as PNG, for a browser; nullopt with the reason when it cannot be read.
using PngConverter = std::function<std::optional<QByteArray>(const QString &path, QString &reason)>;

enum class Media {
    // Read from the test folder; pictures that a browser does not show become PNG.
    Embedded,
    // Only named, for a format without room for files.
    NamedOnly,
};

struct ExportResult
{
    Test test;
    // One line for each picture or sound that could not be taken, and why, and for each
    // question that Moodle will refuse.
    QStringList warnings;
};

// The grading scheme in words, for the comments of a file that has no place for it.
QStringList criteriaNotes(const Criteria &criteria);

// Questions 1..QuestionCount named "Вопрос N", the options without their marks "#".
ExportResult testForExport(const TestModel &model, const QString &folder, Media media,
                           const PngConverter &toPng);

} // namespace Exchange
