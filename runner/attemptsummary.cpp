/*
 * Turns the bytes of an attempt file into the row of a results table, in two steps: the marker,
 * start and score must be sound or there is no summary, while the other values fall back to empty,
 * 0 or false.
 */
#include "runner/attemptsummary.h"

#include "runner/attemptformat.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Key = AttemptFormat;

std::optional<AttemptSummary> readAttemptSummary(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // After a parse error, or with an array at the root, this is an empty object, so the lookups
    // below are harmless.
    const QJsonObject attempt = document.object();
    if (error.error != QJsonParseError::NoError || attempt.value(Key::Format) != Key::FormatName)
        return std::nullopt;
    AttemptSummary summary;
    summary.started = QDateTime::fromString(attempt.value(Key::Started).toString(), Qt::ISODate);
    const QJsonValue correct = attempt.value(Key::Correct);
    const QJsonValue of = attempt.value(Key::Of);
    if (!summary.started.isValid() || !correct.isDouble() || !of.isDouble())
        return std::nullopt;
    summary.className = attempt.value(Key::Class).toString();
    summary.pupil = attempt.value(Key::Pupil).toString();
    summary.test = attempt.value(Key::Test).toObject().value(Key::Title).toString();
    // A number that is not whole, such as 7.5, passes isDouble() but becomes 0 here.
    summary.correct = correct.toInt();
    summary.of = of.toInt();
    summary.mark = attempt.value(Key::Mark).toString();
    summary.seconds = attempt.value(Key::Seconds).toDouble();
    summary.finished = attempt.value(Key::Finished).toBool();
    return summary;
}
