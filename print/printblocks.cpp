/*
 * Builds the paragraphs of a print by joining fixed phrases, converted to code page 1251 once at
 * start-up, with values already in that code page. The title and answer functions only return
 * text, while the question and criteria functions append straight to the document. Trouble is
 * recorded in the document itself, which ignores later additions, so a caller may go on to the
 * next block without checking.
 */
#include "print/printblocks.h"

#include "model/criteria.h"
#include "platform/cp1251.h"
#include "platform/numbers.h"

#include <QStringView>

#include <initializer_list>
#include <string_view>

namespace {

// The document's own words, as typed here and turned into the code page once.
std::string cp1251(std::u16string_view text)
{
    return Cp1251::fromUnicode(QStringView(text.data(), qsizetype(text.size())));
}

const std::string titleStart = cp1251(u"Тест \"");
const std::string titleEnd = cp1251(u"\".\r\r");
const std::string questionNumber = cp1251(u"Вопрос №");
const std::string answersHeading = cp1251(u"Ответы:\r");
const std::string correctMark = cp1251(u" (правильный)");
const std::string soundLine = cp1251(u"Файл звука: ");
const std::string pictureLine = cp1251(u"Файл рисунка: ");
const std::string criteriaHeading = cp1251(u"Критерии оценки:\r");
const std::string questionCountLine = cp1251(u"Количество вопросов в тесте: ");
const std::string markStart = cp1251(u"Оценка \"");
const std::string markFrom = cp1251(u"\" - от ");
const std::string markTo = cp1251(u" до ");
const std::string markEnd = cp1251(u" правильных ответов.");
const std::string markTwoStart = cp1251(u"Оценка \"2\" - меньше ");
const std::string timeStart = cp1251(u"Время, отводимое для ответа на 1 вопрос: ");
const std::string timeEnd = cp1251(u" мин.");
const std::string paragraphEnd = "\r";

// The bytes are copied as they are, so every part must already be in the code page; the views need
// to live only for the call.
std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts)
        text += part;
    return text;
}

// One less than a threshold, for the bound of the mark below it; wide enough that the lowest
// integer's bound does not wrap round.
std::optional<std::string> boundBelow(std::string_view threshold, PrintDocument &document)
{
    // The threshold comes as typed text: "18" gives "17" as the upper bound of the next mark down.
    // Text that does not convert ends the composition with its message.
    const std::optional<std::int32_t> value = Numbers::toInt32(threshold);
    if (!value) {
        document.fail(Numbers::notAnIntegerMessage(threshold));
        return std::nullopt;
    }
    return std::to_string(std::int64_t(*value) - 1);
}

std::string markLine(std::string_view mark, std::string_view from, std::string_view to)
{
    return joined({markStart, mark, markFrom, from, markTo, to, markEnd, paragraphEnd});
}

} // namespace

std::string TitleBlock(std::string_view testName)
{
    return joined({titleStart, testName, titleEnd});
}

std::optional<std::string> AnswerLine(std::string_view text, bool correct, bool markCorrect)
{
    // An empty option leaves no blank paragraph in the list, even when it is flagged as correct.
    if (text.empty())
        return std::nullopt;
    if (markCorrect && correct)
        return joined({text, correctMark, paragraphEnd});
    return joined({text, paragraphEnd});
}

// The order of the appends is the order on paper. Text and answers are followed by an empty
// paragraph each, whether or not there were any to print.
void QuestionBlock(const PrintedQuestion &question, bool markCorrect, PrintDocument &document)
{
    document.appendText(joined({questionNumber, std::to_string(question.number), paragraphEnd}));
    // Each line becomes a paragraph of its own, so the line breaks of the question box survive
    // whatever width the paper has.
    for (const std::string &line : question.textLines) {
        if (!line.empty())
            document.appendText(line + paragraphEnd);
    }
    document.appendText(paragraphEnd);
    document.appendText(answersHeading);
    for (const PrintedQuestion::Answer &answer : question.answers) {
        if (std::optional<std::string> line = AnswerLine(answer.text, answer.correct, markCorrect))
            document.appendText(std::move(*line));
    }
    document.appendText(paragraphEnd);
    if (!question.soundName.empty())
        document.appendText(joined({soundLine, question.soundName, paragraphEnd}));
    if (!question.pictureName.empty())
        document.appendText(joined({pictureLine, question.pictureName, paragraphEnd}));
    // The JPEG bytes win when both forms are set. With neither, the block ends here without the
    // closing paragraph; with a read error, the composition fails after the names have been
    // printed, so the text up to this point remains.
    if (question.jpeg) {
        document.appendJpeg(*question.jpeg);
    } else if (!question.picture) {
        return;
    } else if (!question.picture->error.isEmpty()) {
        document.fail(question.picture->error);
        return;
    } else {
        document.appendPicture(question.picture->image);
    }
    if (question.pictureParagraph)
        document.appendText(paragraphEnd);
}

// For 20 questions and thresholds 18, 14 and 10, mark 5 runs from 18 to 20, mark 4 from 14 to 17,
// mark 3 from 10 to 13, and mark 2 is anything less than 10. A box left empty drops its own line.
void CriteriaBlock(std::uint16_t questionCount, const Criteria &criteria, PrintDocument &document)
{
    const std::string count = std::to_string(questionCount);
    document.appendText(criteriaHeading);
    // A count of zero only drops this line; the count still serves as the upper bound of mark 5.
    if (questionCount != 0)
        document.appendText(joined({questionCountLine, count, paragraphEnd}));
    if (!criteria.Five.empty())
        document.appendText(markLine("5", criteria.Five, count));
    if (!criteria.Four.empty()) {
        // This range ends one below the threshold of mark 5, so that one must convert here; the
        // lower bound is printed as typed. A failed conversion returns at once, and the lines
        // already appended stay.
        const std::optional<std::string> bound = boundBelow(criteria.Five, document);
        if (!bound)
            return;
        document.appendText(markLine("4", criteria.Four, *bound));
    }
    if (!criteria.Three.empty()) {
        const std::optional<std::string> bound = boundBelow(criteria.Four, document);
        if (!bound)
            return;
        document.appendText(markLine("3", criteria.Three, *bound));
        // Mark 2 has no threshold of its own and depends on that of mark 3, so the two lines
        // appear or are left out together. The second paragraph end sets the time line apart.
        document.appendText(
            joined({markTwoStart, criteria.Three, markEnd, paragraphEnd, paragraphEnd}));
    }
    if (!criteria.Time.empty())
        document.appendText(joined({timeStart, criteria.Time, timeEnd, paragraphEnd}));
}
