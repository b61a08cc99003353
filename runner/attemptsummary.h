#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class QByteArray;

// What the results table shows of an attempt file.
struct AttemptSummary
{
    QDateTime started;
    QString className;
    QString pupil;
    QString test;
    int correct = 0;
    int of = 0;
    // Empty when the test gave none.
    QString mark;
    double seconds = 0;
    bool finished = false;
};

// Empty when the bytes are no attempt file.
std::optional<AttemptSummary> readAttemptSummary(const QByteArray &bytes);
