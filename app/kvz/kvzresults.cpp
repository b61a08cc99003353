/*
 * Gathers the attempt files of one folder into a table for a spreadsheet. results reads each file
 * into a summary, resultsCsv sorts the summaries and makes the text, and the finished table is
 * then handed over whole. A summary becomes a list of fields in attemptFields, and row quotes and
 * joins them, so the guard against formulas works on the bare text, before any quotes are put
 * round it.
 */
#include "app/kvz/kvzresults.h"

#include "app/kvz/kvzcommands.h"
#include "platform/filereplacement.h"
#include "platform/filewriting.h"
#include "platform/regularfile.h"
#include "runner/attemptformat.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Far above the attempt at the largest test.
constexpr qint64 maxAttemptSize = qint64{256} * 1024 * 1024;

// The columns must stay in the order of attemptFields, which pairs with them by position alone.
const QStringList header{u"Дата"_s,  u"Время"_s, u"Класс"_s,  u"Ученик"_s, u"Тест"_s,
                         u"Верно"_s, u"Из"_s,    u"Оценка"_s, u"Минут"_s,  u"Закончен"_s};

// A text typed by a pupil goes in as text: a leading "=", "+", "-" or "@" would make the
// spreadsheet run it as a formula.
QString asText(const QString &text)
{
    static const QString formulaStarts = u"=+-@\t\r"_s;
    return !text.isEmpty() && formulaStarts.contains(text.front()) ? u'\'' + text : text;
}

QString field(const QString &value)
{
    // A value such as a "b"; c becomes "a ""b""; c". A space at either end brings quotes as well.
    static const QString needsQuotes = u";\"\r\n"_s;
    const bool quoted =
        std::ranges::any_of(value, [](QChar c) { return needsQuotes.contains(c); }) ||
        value.startsWith(u' ') || value.endsWith(u' ');
    if (!quoted)
        return value;
    QString escaped = value;
    escaped.replace(u'"', u"\"\""_s);
    return u'"' + escaped + u'"';
}

QString row(const QStringList &fields)
{
    QStringList shown;
    for (const QString &value : fields)
        shown << field(value);
    return shown.join(u';') + u"\r\n"_s;
}

// A decimal comma, as a Russian spreadsheet reads a number.
QString minutes(double seconds)
{
    // 90 seconds give 1,5 and 20 seconds give 0,3.
    return QString::number(seconds / 60.0, 'f', 1).replace(u'.', u',');
}

QStringList attemptFields(const AttemptSummary &attempt)
{
    return {attempt.started.toString(u"dd.MM.yyyy"_s),
            attempt.started.toString(u"HH:mm"_s),
            asText(attempt.className),
            asText(attempt.pupil),
            asText(attempt.test),
            QString::number(attempt.correct),
            QString::number(attempt.of),
            attempt.mark,
            minutes(attempt.seconds),
            attempt.finished ? u"да"_s : u"нет"_s};
}

} // namespace

namespace Kvz {

QByteArray resultsCsv(std::vector<AttemptSummary> attempts)
{
    // Attempts begun at the same moment keep the order they came in, which from results is the
    // order of the file names.
    std::ranges::stable_sort(attempts, [](const AttemptSummary &a, const AttemptSummary &b) {
        return a.started > b.started;
    });
    QString table = row(header);
    for (const AttemptSummary &attempt : attempts)
        table += row(attemptFields(attempt));
    return "\xEF\xBB\xBF" + table.toUtf8();
}

int results(const QString &folder, const QString &outPath, QIODevice &out, QIODevice &err)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        say(err, folder + u": no such folder"_s);
        return BadUsage;
    }
    std::vector<AttemptSummary> attempts;
    bool skipped = false;
    for (const QString &name :
         dir.entryList({u"*"_s + AttemptFormat::FileExtension}, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        QFile file;
        QString reason;
        std::optional<AttemptSummary> attempt;
        // attempt stays empty both when the file will not open and when its content is no attempt,
        // so one message serves for both.
        if (openRegularFile(file, path, maxAttemptSize, reason) == RegularFileOpening::Opened)
            attempt = readAttemptSummary(file.readAll());
        if (attempt) {
            attempts.push_back(*attempt);
        } else {
            say(err, path + u": no attempt file, left out"_s);
            skipped = true;
        }
    }
    const QByteArray table = resultsCsv(std::move(attempts));
    if (outPath.isEmpty()) {
        // A short write counts as a failure too.
        if (out.write(table) != table.size()) {
            say(err, u"standard output: "_s + out.errorString());
            return Faulty;
        }
    } else {
        PosixFileWriting files;
        const FileResult written = replaceFile(outPath, table, files);
        if (!written.ok) {
            say(err, outPath + u": "_s + written.error);
            return Faulty;
        }
    }
    // The table has been written by now even if files were left out.
    return skipped ? Faulty : Done;
}

} // namespace Kvz
