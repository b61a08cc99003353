#pragma once

#include <QString>

// What reading a test file found, as the open command and kvizory-kvz tell it apart.
enum class ReadOutcome {
    // A test with at least one question.
    Read,
    // The file cannot be read, or its content is faulty.
    Faulty,
    // The file reads, but announces no question.
    NoQuestions,
};

struct ReadResult
{
    ReadOutcome outcome = ReadOutcome::Read;
    // Why the file was refused before any of it was read (no regular file, too large), for a
    // tool to say; empty otherwise. The editor shows only the message of the outcome.
    QString reason;

    bool isRead() const { return outcome == ReadOutcome::Read; }
};

// The editor's message for a test that it will not open; empty for ReadOutcome::Read.
QString readOutcomeMessage(ReadOutcome outcome);
