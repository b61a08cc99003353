#pragma once

#include "platform/filereplacement.h"

#include <QByteArray>
#include <QString>

class FileWriting;
class Session;

// The attempt as the teacher gets it: JSON in UTF-8 with the test taken (title, file, SHA-256),
// the pupil, start and end with their time zone, each answer, the totals and the mark.
QByteArray attemptJson(const Session &session);

// The time, the pupil and the test, with every character that Windows or a network share would
// refuse replaced by "_", so that every attempt of a class has a file of its own.
QString attemptFileName(const Session &session);

struct AttemptWriting
{
    FileResult result;
    // The file written.
    QString path;
};

// Writes the attempt as a new file of the results folder, never over another attempt.
AttemptWriting writeAttempt(const QString &folder, const Session &session, FileWriting &files);
