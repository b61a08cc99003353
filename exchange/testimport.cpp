/*
 * Turns a quiz that was read into a new test folder, in two stages. planImport works in memory:
 * its Planner checks each question against the limits of the test file, picks the file names and
 * records what was skipped or changed. writeImport then creates the folder, writes the media and,
 * last, the test file, because a picture that fails to convert still changes the test. If a step
 * fails, CreatedFiles removes what was written so far.
 */
#include "exchange/testimport.h"

#include "exchange/mediakinds.h"
#include "platform/cp1251.h"
#include "storage/keyvalue.h"
#include "storage/medianames.h"
#include "storage/testfileformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <limits>
#include <utility>

namespace {

using namespace Qt::StringLiterals;

// 65535; questions beyond it are reported as skipped.
constexpr std::size_t maxQuestions = std::numeric_limits<std::uint16_t>::max();

// Expects line ends as "\n" alone, since a "\r\n" would come out as "\r\r\n". The copy is there
// because replace() edits its string in place.
std::string storedText(const QString &text)
{
    return Cp1251::fromUnicode(QString(text).replace(u"\n"_s, u"\r\n"_s));
}

// Remembers the file names given out so far, so all questions of one plan have to go through the
// same Planner.
class Planner final
{
public:
    Planner(const QString &testFileName, Exchange::ImportPlan &plan)
        : m_testFileName(testFileName.toCaseFolded()), m_plan(plan)
    {
    }

    void take(const Exchange::Question &question)
    {
        if (m_plan.test.QuestionCount == maxQuestions) {
            skip(question, u"a test holds at most %1 questions"_s.arg(maxQuestions));
            return;
        }
        Vopros stored;
        stored.QuestionText = storedText(question.text);
        // The check is made on the stored form, which is what the test file will hold.
        if (isKeyLine(stored.QuestionText)) {
            skip(question, u"its text reads as a key of the test file"_s);
            return;
        }
        for (qsizetype i = 0; i < question.options.size(); ++i) {
            const Exchange::Option &option = question.options[i];
            const int place = int(i) + 1;
            std::string text = storedText(option.text);
            // A correct "Paris" is stored as "Paris#", while a wrong "C#" becomes "C# " so that it
            // is not read as correct.
            if (option.correct) {
                text += TestFileFormat::Mark;
            } else if (text.ends_with(TestFileFormat::Mark)) {
                // The test file marks a correct option so; a blank keeps this one wrong.
                text += ' ';
                warn(question, u"option %1 ends with \"#\", a blank is added"_s.arg(place));
            }
            // Checked only now, because the mark or blank added above is part of the line.
            if (isKeyLine(text)) {
                skip(question, u"option %1 reads as a key of the test file"_s.arg(place));
                return;
            }
            stored.answer(place) = std::move(text);
            stored.correct(place) = option.correct ? 1 : 0;
        }
        // The index this question will have after push_back; files note it in shownBy. Media is
        // placed only after the last check that can skip the question, so a skipped one leaves no
        // file in the plan.
        const std::size_t index = m_plan.test.Questions.size();
        stored.PictureFile = media(question, question.picture, index, true);
        stored.SoundFile = media(question, question.sound, index, false);
        m_plan.test.Questions.push_back(std::move(stored));
        ++m_plan.test.QuestionCount;
    }

private:
    void skip(const Exchange::Question &question, const QString &reason)
    {
        m_plan.skipped.append({question.name, reason});
    }

    void warn(const Exchange::Question &question, const QString &what)
    {
        m_plan.warnings.append(question.name + u": "_s + what);
    }

    std::string media(const Exchange::Question &question,
                      const std::optional<Exchange::EmbeddedFile> &file, std::size_t index,
                      bool picture)
    {
        if (!file)
            return {};
        const std::optional<QString> safe = Exchange::testFolderFileName(file->name);
        if (!safe) {
            ++m_plan.filesLeftOut;
            warn(question,
                 u"file \"%1\" left out: its name is no bare file name"_s.arg(file->name));
            return {};
        }
        Exchange::PlannedFile planned{*safe, file->name, file->data, false, question.name, {}};
        // The new extension is set before place() looks for a free name, so that clashes are found
        // among the names really written: a converted "a.png" competes with "a.bmp".
        if (picture && !Exchange::isTestPicture(*safe)) {
            planned.toBitmap = true;
            planned.name = Exchange::withExtension(*safe, u"bmp");
        }
        return Cp1251::fromUnicode(place(std::move(planned), index));
    }

    // The folder holds one file per name, whatever its case: the same bytes share it, other
    // bytes get a name of their own.
    QString place(Exchange::PlannedFile file, std::size_t index)
    {
        const QString wanted = file.name.toCaseFolded();
        // Keyed by the name asked for, not the one given. If "a.bmp" comes with other bytes and is
        // stored as "a (2).bmp", a later copy of those bytes under "a.bmp" finds that entry again.
        const auto sameBytes = m_byContent.constFind({wanted, file.data});
        if (sameBytes != m_byContent.cend()) {
            Exchange::PlannedFile &shared = m_plan.files[*sameBytes];
            shared.shownBy.append(index);
            return shared.name;
        }
        // All names up to the last one tried for this name are taken already.
        int &number = m_lastNumber[wanted];
        // A new name starts from 0, so the first round tries it unchanged and the next one "name
        // (2).ext". The loop ends because each round tries a higher number. The reference stays
        // valid as m_lastNumber is not touched inside.
        for (;;) {
            ++number;
            const QString candidate = number == 1 ? file.name : numbered(file.name, number);
            const QString folded = candidate.toCaseFolded();
            // The test file lies in the same folder, so its name counts as taken.
            if (folded == m_testFileName || m_taken.contains(folded))
                continue;
            m_taken.insert(folded);
            // The size before the append is the index the file is about to get, and its bytes are
            // needed for the key before the move.
            m_byContent.insert({wanted, file.data}, m_plan.files.size());
            file.name = candidate;
            file.shownBy.append(index);
            m_plan.files.append(std::move(file));
            return candidate;
        }
    }

    // "name (n).ext", the stem cut so that the number finds room.
    static QString numbered(const QString &name, int number)
    {
        // The suffix is plain ASCII, so its length is also its byte count: " (12)" takes 5 bytes
        // from the limit.
        const qsizetype room = Exchange::MaxFileNameBytes - u" (%1)"_s.arg(number).size();
        return numberedMediaName(Exchange::shortenedFileName(name, room).value_or(name), number);
    }

    QString m_testFileName;
    Exchange::ImportPlan &m_plan;
    // By the folded name a file asks for and its bytes: where it is in the plan.
    QHash<std::pair<QString, QByteArray>, qsizetype> m_byContent;
    QSet<QString> m_taken;
    // For each name asked for, the last n of "name (n).ext" tried; 1 is the name itself.
    QHash<QString, int> m_lastNumber;
};

// Undoes a failed import: unless keep() was called, the destructor deletes the files added and
// then the folder.
class CreatedFiles final
{
public:
    explicit CreatedFiles(const QString &folder) : m_folder(folder) {}

    ~CreatedFiles()
    {
        if (m_kept)
            return;
        for (const QString &path : m_files)
            QFile::remove(path);
        // rmdir removes only an empty folder, so the files have to go first, and a file not
        // registered here would keep the folder in place.
        QDir().rmdir(m_folder);
    }

    void add(const QString &path) { m_files.append(path); }
    void keep() { m_kept = true; }

private:
    QString m_folder;
    QStringList m_files;
    bool m_kept = false;
};

FileResult failure(const QString &path, const QString &reason)
{
    return {false, path + u": "_s + reason};
}

// NewOnly: the file must not exist, and a symbolic link in its place is not followed.
FileResult writeNewFile(const QString &path, const QByteArray &data, CreatedFiles &created)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failure(path, file.errorString());
    // Registered after the open succeeded, so that a file that was there before is not deleted,
    // and before the write, so that a half-written one is.
    created.add(path);
    // Writes are buffered, so a full disk may show only at the flush or at the close below.
    if (file.write(data) != data.size() || !file.flush())
        return failure(path, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        return failure(path, file.errorString());
    return {};
}

} // namespace

namespace Exchange {

// Reads back the sentences of criteriaNotes and ignores other notes. "Оценка 4 — от 70 правильных
// ответов" sets Four to "70"; if a mark occurs twice, the later note wins.
Criteria criteriaFromNotes(const QStringList &notes)
{
    static const QRegularExpression mark(u"^Оценка ([543]) — от (.*) правильных ответов$"_s);
    static const QRegularExpression time(u"^Время на один вопрос — (.*) мин\\.$"_s);
    Criteria criteria;
    for (const QString &note : notes) {
        const QString line = note.trimmed();
        if (const QRegularExpressionMatch match = mark.match(line); match.hasMatch()) {
            std::string &threshold = match.captured(1) == u"5"   ? criteria.Five
                                     : match.captured(1) == u"4" ? criteria.Four
                                                                 : criteria.Three;
            threshold = Cp1251::fromUnicode(match.captured(2));
        } else if (const QRegularExpressionMatch match = time.match(line); match.hasMatch()) {
            criteria.Time = Cp1251::fromUnicode(match.captured(1));
        }
    }
    return criteria;
}

ImportPlan planImport(const ReadResult &read, const QString &testFileName)
{
    ImportPlan plan;
    // Fills entry 0, since testForExport reads questions from 1.
    plan.test.Questions.emplace_back();
    plan.test.criteria = criteriaFromNotes(read.notes);
    plan.skipped = read.skipped;
    plan.filesLeftOut = read.filesLeftOut;
    plan.warnings = read.warnings;
    Planner planner(testFileName, plan);
    for (const Question &question : read.questions)
        planner.take(question);
    return plan;
}

FileResult writeImport(const QString &folder, const QString &name, ImportPlan &plan,
                       const BitmapConverter &toBitmap)
{
    // exists() follows links and is false for one whose target is gone, hence the second test.
    if (QFileInfo(folder).exists() || QFileInfo(folder).isSymLink())
        return failure(folder, u"already exists"_s);
    if (!QDir().mkdir(folder))
        return failure(folder, u"cannot be created"_s);
    // Created only after mkdir succeeded, so the cleanup never touches a folder that was there
    // before.
    CreatedFiles created(folder);
    const QDir dir(folder);
    for (PlannedFile &file : plan.files) {
        // Takes the bytes out of the plan, so that each file's memory is released once it is
        // written. A plan can therefore be written only once.
        QByteArray data = std::exchange(file.data, {});
        if (file.toBitmap) {
            QString reason;
            std::optional<QByteArray> bitmap = toBitmap(data, MaxPictureSide, reason);
            if (!bitmap) {
                ++plan.filesLeftOut;
                plan.warnings.append(u"%1: file \"%2\" left out: %3"_s.arg(
                    file.question, file.embeddedName, reason));
                // Questions can share one file, so each of them has to drop the name, or the test
                // would refer to a picture that is not in the folder. The import itself goes on.
                for (const std::size_t question : file.shownBy)
                    plan.test.Questions[question].PictureFile.clear();
                continue;
            }
            data = std::move(*bitmap);
        }
        const FileResult written = writeNewFile(dir.filePath(file.name), data, created);
        if (!written.ok)
            return written;
    }
    const QString testFile = dir.filePath(name + TestFileFormat::FileExtension);
    // Registered before the write, so that a partly written test file is removed as well.
    created.add(testFile);
    plan.test.TestName = Cp1251::fromUnicode(name);
    const FileResult written = WriteTestFile(testFile, plan.test);
    if (!written.ok)
        return failure(testFile, written.error);
    // Reached only when everything is on disk; each earlier return lets the destructor clean up.
    created.keep();
    return {};
}

} // namespace Exchange
