/*
 * Builds the exchange form of a stored test: it decodes the Cp1251 strings, names the questions,
 * drops empty options and fetches the media. testForExport walks the questions and asks one
 * MediaTaker for each picture and sound. Trouble with a file or a question does not stop the
 * export; it adds a line to the result's warnings, which MediaTaker shares by reference.
 */
#include "exchange/testexport.h"

#include "exchange/mediakinds.h"
#include "exchange/quizfile.h"
#include "exchange/quiztext.h"
#include "platform/cp1251.h"
#include "platform/regularfile.h"
#include "storage/foldername.h"
#include "storage/mediafolder.h"
#include "storage/testfileformat.h"

#include <algorithm>

namespace {

using namespace Qt::StringLiterals;

// Holds the converter and the warning list by reference, so both have to outlive it.
class MediaTaker final
{
public:
    MediaTaker(const QString &folder, Exchange::Media media, const Exchange::PngConverter &toPng,
               QStringList &warnings)
        : m_folder(folder), m_media(media), m_toPng(toPng), m_warnings(warnings)
    {
    }

    std::optional<Exchange::EmbeddedFile> picture(const QString &question, const std::string &name)
    {
        return take(question, u"picture"_s, name, true);
    }

    std::optional<Exchange::EmbeddedFile> sound(const QString &question, const std::string &name)
    {
        return take(question, u"sound"_s, name, false);
    }

private:
    std::optional<Exchange::EmbeddedFile> take(const QString &question, const QString &what,
                                               const std::string &stored, bool picture)
    {
        // A question without a file is the normal case and gives no warning.
        if (stored.empty())
            return std::nullopt;
        const QString name = Cp1251::toUnicode(stored);
        // Returns before any path is built, so this mode neither reads the folder nor warns about
        // missing files.
        if (m_media == Exchange::Media::NamedOnly)
            return Exchange::EmbeddedFile{name, {}};
        QString reason;
        std::optional<Exchange::EmbeddedFile> file;
        // The test folder's files as the editor finds them, never through a symbolic link.
        const QString path = mediaFilePath(m_folder, stored);
        // Tested before the empty path, so that the message about a link is given only for a bare
        // file name.
        if (!isBareFileName(stored)) {
            reason = u"it names no file of the test folder"_s;
        } else if (path.isEmpty()) {
            reason = u"a symbolic link, which is never followed out of the test folder"_s;
        } else {
            // Sounds and web pictures keep their name and bytes. Other pictures are converted, and
            // their extension changes with the content.
            if (!picture || Exchange::isWebPicture(name)) {
                // A file larger than a quiz may be could never come back in.
                if (const auto data = readRegularFile(path, Exchange::MaxQuizFileSize, reason))
                    file = Exchange::EmbeddedFile{name, *data};
            } else if (const auto png = m_toPng(path, reason)) {
                file = Exchange::EmbeddedFile{Exchange::withExtension(name, u"png"), *png};
            }
        }
        // Whichever branch failed has left its cause in reason, so one warning serves them all.
        if (!file)
            m_warnings.append(u"%1: %2 \"%3\" left out: %4"_s.arg(question, what, name, reason));
        return file;
    }

    QString m_folder;
    Exchange::Media m_media;
    const Exchange::PngConverter &m_toPng;
    QStringList &m_warnings;
};

} // namespace

namespace Exchange {

// criteriaFromNotes in testimport.cpp matches these sentences word for word, so the wording has to
// change in both places together. A threshold "70" for mark 4 gives "Оценка 4 — от 70 правильных
// ответов"; an empty threshold gives no line.
QStringList criteriaNotes(const Criteria &criteria)
{
    QStringList notes;
    const std::pair<char, const std::string &> marks[] = {
        {'5', criteria.Five}, {'4', criteria.Four}, {'3', criteria.Three}};
    for (const auto &[mark, threshold] : marks) {
        if (!threshold.empty())
            notes.append(u"Оценка %1 — от %2 правильных ответов"_s.arg(QLatin1Char(mark))
                             .arg(Cp1251::toUnicode(threshold)));
    }
    if (!criteria.Time.empty())
        notes.append(u"Время на один вопрос — %1 мин."_s.arg(Cp1251::toUnicode(criteria.Time)));
    return notes;
}

ExportResult testForExport(const TestModel &model, const QString &folder, Media media,
                           const PngConverter &toPng)
{
    ExportResult result;
    result.test.title = Cp1251::toUnicode(model.TestName);
    result.test.notes = criteriaNotes(model.criteria);
    MediaTaker taker(folder, media, toPng, result.warnings);
    // Questions count from 1, and entry 0 is passed over. The second bound guards against a count
    // larger than the list: with a count of 5 and four entries, questions 1 to 3 are exported.
    for (std::size_t i = 1; i <= model.QuestionCount && i < model.Questions.size(); ++i) {
        const Vopros &stored = model.Questions[i];
        Question question;
        question.name = u"Вопрос %1"_s.arg(i);
        question.text = plainQuizText(Cp1251::toUnicode(stored.QuestionText));
        for (int place = 1; place <= Vopros::PlaceCount; ++place) {
            // Gaps close up: with places 1, 2 and 4 filled, the question gets three options in a
            // row.
            if (stored.answer(place).empty())
                continue;
            const bool correct = stored.correct(place) != 0;
            const QString text =
                Cp1251::toUnicode(TestFileFormat::shownOption(stored.answer(place), correct));
            question.options.append({plainQuizText(text), correct});
        }
        // The question is still exported; the warning only tells the user what to expect from
        // Moodle.
        if (question.options.size() < 2 ||
            std::none_of(question.options.cbegin(), question.options.cend(),
                         [](const Option &option) { return option.correct; }))
            result.warnings.append(
                u"%1: Moodle takes no question without two options and a correct one"_s.arg(
                    question.name));
        question.picture = taker.picture(question.name, stored.PictureFile);
        question.sound = taker.sound(question.name, stored.SoundFile);
        result.test.questions.append(question);
    }
    return result;
}

} // namespace Exchange
