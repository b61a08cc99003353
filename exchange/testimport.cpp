#include "exchange/testimport.h"

#include "exchange/mediakinds.h"
#include "platform/cp1251.h"
#include "storage/foldername.h"
#include "storage/keyvalue.h"
#include "storage/medianames.h"
#include "storage/testfileformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

namespace {

using namespace Qt::StringLiterals;

constexpr std::size_t maxQuestions = std::numeric_limits<std::uint16_t>::max();

std::string storedText(const QString &text)
{
    return Cp1251::fromUnicode(QString(text).replace(u"\n"_s, u"\r\n"_s));
}

class Planner final
{
public:
    Planner(const QString &testFileName, const Exchange::BitmapConverter &toBitmap,
            Exchange::ImportPlan &plan)
        : m_testFileName(testFileName), m_toBitmap(toBitmap), m_plan(plan)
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
        if (IsKeyLine(stored.QuestionText)) {
            skip(question, u"its text reads as a key of the test file"_s);
            return;
        }
        for (qsizetype i = 0; i < question.options.size(); ++i) {
            const Exchange::Option &option = question.options[i];
            const int place = int(i) + 1;
            std::string text = storedText(option.text);
            if (option.correct) {
                text += TestFileFormat::Mark;
            } else if (text.ends_with(TestFileFormat::Mark)) {
                // The test file marks a correct option so; a blank keeps this one wrong.
                text += ' ';
                warn(question, u"option %1 ends with \"#\", a blank is added"_s.arg(place));
            }
            if (IsKeyLine(text)) {
                skip(question, u"option %1 reads as a key of the test file"_s.arg(place));
                return;
            }
            stored.answer(place) = std::move(text);
            stored.correct(place) = option.correct ? 1 : 0;
        }
        stored.PictureFile = picture(question);
        stored.SoundFile = sound(question);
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

    void leaveOut(const Exchange::Question &question, const Exchange::EmbeddedFile &file,
                  const QString &reason)
    {
        ++m_plan.filesLeftOut;
        warn(question, u"file \"%1\" left out: %2"_s.arg(file.name, reason));
    }

    std::string picture(const Exchange::Question &question)
    {
        if (!question.picture)
            return {};
        Exchange::EmbeddedFile file = *question.picture;
        const std::optional<QString> name = Exchange::testFolderFileName(file.name);
        if (!name) {
            leaveOut(question, file, u"its name is no bare file name"_s);
            return {};
        }
        file.name = *name;
        if (!Exchange::isTestPicture(file.name)) {
            QString reason;
            const std::optional<QByteArray> bitmap = m_toBitmap(file.data, reason);
            if (!bitmap) {
                leaveOut(question, file, reason);
                return {};
            }
            file = {Exchange::withExtension(file.name, u"bmp"), *bitmap};
        }
        return Cp1251::fromUnicode(place(file));
    }

    std::string sound(const Exchange::Question &question)
    {
        if (!question.sound)
            return {};
        Exchange::EmbeddedFile file = *question.sound;
        const std::optional<QString> name = Exchange::testFolderFileName(file.name);
        if (!name) {
            leaveOut(question, file, u"its name is no bare file name"_s);
            return {};
        }
        file.name = *name;
        return Cp1251::fromUnicode(place(file));
    }

    // The folder holds one file per name, whatever its case: the same bytes share it, other
    // bytes get a name of their own.
    QString place(Exchange::EmbeddedFile file)
    {
        const QString original = file.name;
        for (int n = 2;; ++n) {
            const Exchange::EmbeddedFile *same = named(file.name);
            if (!same && file.name.compare(m_testFileName, Qt::CaseInsensitive) != 0) {
                m_plan.files.append(file);
                return file.name;
            }
            if (same && same->data == file.data)
                return same->name;
            file.name = NumberedMediaName(original, n);
        }
    }

    const Exchange::EmbeddedFile *named(const QString &name) const
    {
        for (const Exchange::EmbeddedFile &file : m_plan.files) {
            if (file.name.compare(name, Qt::CaseInsensitive) == 0)
                return &file;
        }
        return nullptr;
    }

    QString m_testFileName;
    const Exchange::BitmapConverter &m_toBitmap;
    Exchange::ImportPlan &m_plan;
};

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
    created.add(path);
    if (file.write(data) != data.size() || !file.flush())
        return failure(path, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        return failure(path, file.errorString());
    return {};
}

} // namespace

namespace Exchange {

std::optional<QString> testFolderFileName(const QString &embeddedName)
{
    if (embeddedName.isEmpty() || embeddedName == u"." || embeddedName == u".." ||
        embeddedName.contains(u'/') || embeddedName.contains(u'\\') || embeddedName.contains(u':'))
        return std::nullopt;
    for (const QChar c : embeddedName) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return std::nullopt;
    }
    QString name = SafeMediaName(embeddedName);
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    if (name.isEmpty())
        return std::nullopt;
    // A device name is no file on Windows.
    if (!IsUsableFolderName(name))
        name.prepend(u'_');
    return name;
}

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

ImportPlan planImport(const ReadResult &read, const QString &testFileName,
                      const BitmapConverter &toBitmap)
{
    ImportPlan plan;
    plan.test.Questions.emplace_back();
    plan.test.criteria = criteriaFromNotes(read.notes);
    plan.skipped = read.skipped;
    plan.filesLeftOut = read.filesLeftOut;
    Planner planner(testFileName, toBitmap, plan);
    for (const Question &question : read.questions)
        planner.take(question);
    return plan;
}

FileResult writeImport(const QString &folder, const QString &name, const ImportPlan &plan)
{
    if (QFileInfo(folder).exists() || QFileInfo(folder).isSymLink())
        return failure(folder, u"already exists"_s);
    if (!QDir().mkdir(folder))
        return failure(folder, u"cannot be created"_s);
    CreatedFiles created(folder);
    const QDir dir(folder);
    for (const EmbeddedFile &file : plan.files) {
        const FileResult written = writeNewFile(dir.filePath(file.name), file.data, created);
        if (!written.ok)
            return written;
    }
    const QString testFile = dir.filePath(name + TestFileFormat::FileExtension);
    created.add(testFile);
    TestModel test = plan.test;
    test.TestName = Cp1251::fromUnicode(name);
    const FileResult written = WriteTestFile(testFile, test);
    if (!written.ok)
        return failure(testFile, written.error);
    created.keep();
    return {};
}

} // namespace Exchange
