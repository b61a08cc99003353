/*
 * Turns a session into an indented JSON record and writes it to a folder under a name made of
 * start time, pupil and test title. The session is only read; the name is made fit for the file
 * system and then numbered if it is taken, and the writing itself goes through the file helper
 * passed in.
 */
#include "runner/attemptfile.h"

#include "runner/attemptformat.h"
#include "runner/loadedtest.h"
#include "runner/session.h"
#include "runner/shownquestion.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;
namespace Key = AttemptFormat;

namespace {

// Divided as a double, so fractions survive: 1500 milliseconds become 1.5.
double secondsOf(qint64 milliseconds)
{
    return static_cast<double>(milliseconds) / 1000.0;
}

// The ticked places and their texts are two lists in the same order: with places 1 and 3 ticked,
// the second text belongs to place 3. An answer without ticks gives two empty lists.
QJsonObject answerObject(const Vopros &question, int number, const AnswerRecord &answer)
{
    QJsonArray places;
    QJsonArray options;
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        if (answer.ticked.at(place - 1)) {
            places.append(place);
            options.append(optionText(question, place));
        }
    }
    return {{Key::Question, number},          {Key::Ticked, places},
            {Key::TickedOptions, options},    {Key::Correct, answer.correct},
            {Key::TimedOut, answer.timedOut}, {Key::Seconds, secondsOf(answer.milliseconds)}};
}

// Qt writes a local time in ISO form without its offset; turning it into a time with a fixed
// offset first makes the text end in one, such as +02:00, so it can be read in another time zone.
QString isoWithZone(const QDateTime &time)
{
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

// Windows refuses these in a name, and so does a share that serves Windows; control characters
// and a dot or blank at the end are refused too.
QString safeNamePart(const QString &text, qsizetype longest)
{
    // Cut before the end is trimmed, because the cut itself may leave a blank or dot last. "A/B:
    // test?." becomes "A_B_ test_", and a text of nothing but dots becomes "_", so a part is never
    // empty.
    QString part = text.left(longest);
    for (QChar &c : part) {
        if (c.unicode() < 32 || QStringView(u"<>:\"/\\|?*").contains(c))
            c = u'_';
    }
    while (part.endsWith(u'.') || part.endsWith(u' '))
        part.chop(1);
    return part.isEmpty() ? u"_"_s : part;
}

} // namespace

QByteArray attemptJson(const Session &session)
{
    const LoadedTest &test = session.test();
    QJsonArray answers;
    for (std::size_t index = 0; index < session.answers().size(); ++index) {
        // Answers are stored from 0 and questions from 1, so the first answer pairs with question
        // 1.
        const int number = static_cast<int>(index) + 1;
        answers.append(
            answerObject(test.model.Questions.at(index + 1), number, session.answers().at(index)));
    }
    // A test without a time limit and an attempt without a mark get an explicit null, so these
    // keys are present in every record.
    QJsonObject attempt{
        {Key::Format, Key::FormatName},
        {Key::Program, u"kvizory-run"_s},
        {Key::Version, QStringLiteral(KVIZORY_VERSION)},
        {Key::Test, QJsonObject{{Key::Title, test.title()},
                                {Key::File, test.fileName()},
                                {Key::Sha256, QString::fromLatin1(test.sha256)},
                                {Key::SecondsPerQuestion,
                                 test.timeLimit.isLimited()
                                     ? QJsonValue(secondsOf(*test.timeLimit.milliseconds))
                                     : QJsonValue()}}},
        {Key::Pupil, session.pupil()},
        {Key::Class, session.className()},
        {Key::Started, isoWithZone(session.started())},
        {Key::Ended, isoWithZone(session.ended())},
        {Key::Finished, session.state() == Session::State::Finished},
        {Key::Answers, answers},
        {Key::Correct, session.correctCount()},
        {Key::Of, session.questionCount()},
        {Key::Mark, session.mark().isEmpty() ? QJsonValue() : QJsonValue(session.mark())},
        {Key::Seconds, secondsOf(session.elapsedMilliseconds())},
    };
    // The reason is added only beside a null mark; a reader must not expect this key in a marked
    // attempt.
    if (session.mark().isEmpty())
        attempt.insert(Key::NoMark, test.grading.whyNoMark);
    return QJsonDocument(attempt).toJson(QJsonDocument::Indented);
}

// The start time comes first, from year down to second, so names sort by time. Its parts are
// joined by dashes because a colon is not allowed in Windows names.
QString attemptFileName(const Session &session)
{
    return u"%1_%2_%3"_s.arg(session.started().toString(u"yyyy-MM-dd_HH-mm-ss"_s),
                             safeNamePart(session.pupil(), 60),
                             safeNamePart(session.test().title(), 60)) +
           Key::FileExtension;
}

AttemptWriting writeAttempt(const QString &folder, const Session &session, FileWriting &files)
{
    const QDir dir(folder);
    const QString name = attemptFileName(session);
    QString path = dir.filePath(name);
    // The same pupil twice in one second, or two pupils of one name: a number tells them apart.
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = dir.filePath(QFileInfo(name).completeBaseName() + u"_%1"_s.arg(copy) +
                            Key::FileExtension);
    // The path goes back with the outcome because the number may have changed it from the plain
    // name.
    return {replaceFile(path, attemptJson(session), files), path};
}
