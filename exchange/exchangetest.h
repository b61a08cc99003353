#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A test on its way to or from another quiz format: Unicode texts with "\n" line ends and the
// media as bytes, so that the writers and readers of the formats touch neither code page 1251
// nor the disk.
namespace Exchange {

struct EmbeddedFile
{
    QString name;
    QByteArray data;

    bool operator==(const EmbeddedFile &) const = default;
};

struct Option
{
    // One line: an option box of the editor holds no line break.
    QString text;
    bool correct = false;

    bool operator==(const Option &) const = default;
};

struct Question
{
    QString name;
    QString text;
    QList<Option> options;
    std::optional<EmbeddedFile> picture;
    std::optional<EmbeddedFile> sound;

    bool operator==(const Question &) const = default;
};

struct Test
{
    QString title;
    // What the format has no place for (criteria, time), kept as comment lines.
    QStringList notes;
    QList<Question> questions;
};

// A question of the other format that does not come in, and why.
struct Skipped
{
    QString name;
    QString reason;
};

struct ReadResult
{
    // The file's comments, where an exported test keeps its criteria and time.
    QStringList notes;
    QList<Question> questions;
    QList<Skipped> skipped;
    // Embedded files that do not become a picture or sound of an imported question.
    int filesLeftOut = 0;
    // What came in otherwise than the quiz has it, one line each, beginning with the question.
    QStringList warnings;
    // Not empty: the file is no quiz of the format; nothing was read.
    QString error;
};

} // namespace Exchange
