// Reads any bytes as a Moodle XML file, a GIFT file and an HTML text, and checks what an import
// relies on: questions of 2 to 5 options with one correct at least, files only under names that
// stay inside the test folder, and a GIFT export that reads back to the same questions.
#include "exchange/gift.h"
#include "exchange/htmltext.h"
#include "exchange/moodlexml.h"
#include "exchange/testimport.h"
#include "storage/foldername.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace Qt::StringLiterals;

// Prints the broken rule and aborts, which libFuzzer takes for a crash, so it keeps the input that
// led there.
void require(bool condition, const char *invariant)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken invariant: %s\n", invariant);
    std::abort();
}

// Applied to what either quiz reader returns. An empty list passes, since arbitrary bytes may hold
// no question at all.
void checkQuestions(const Exchange::ReadResult &read)
{
    for (const Exchange::Question &question : read.questions) {
        require(question.options.size() >= 2 && question.options.size() <= 5,
                "a question has 2 to 5 options");
        require(std::any_of(question.options.cbegin(), question.options.cend(),
                            [](const Exchange::Option &option) { return option.correct; }),
                "a question has a correct option");
        for (const Exchange::Option &option : question.options) {
            require(!option.text.isEmpty(), "an option has a text");
            require(!option.text.contains(u'\n'), "an option is one line");
        }
    }
}

// Plans the import without writing it, so the names are checked before a file would be made from
// them. A refused document comes here too, with no questions.
void checkImport(const Exchange::ReadResult &read)
{
    const Exchange::ImportPlan plan = Exchange::planImport(read, u"Тест.kvz"_s);
    for (const Exchange::PlannedFile &file : plan.files) {
        require(isUsableFolderName(file.name), "a media name is a usable bare name");
        // The limit counts UTF-8 bytes, not characters: "Тест.kvz" has 8 characters but takes 12
        // bytes.
        require(file.name.toUtf8().size() <= Exchange::MaxFileNameBytes,
                "a media name fits a file system");
        // Case is ignored because "ТЕСТ.KVZ" and "Тест.kvz" are one file on a file system that
        // ignores it.
        require(file.name.compare(u"Тест.kvz"_s, Qt::CaseInsensitive) != 0,
                "no media file takes the test file's name");
    }
    // Element 0 of Questions is no question, so three questions make four elements. A plan with no
    // questions still needs that one element: an empty list would fail here.
    require(plan.test.QuestionCount == plan.test.Questions.size() - 1,
            "the count matches the questions");
}

// What a GIFT export keeps: names, option texts and marks; texts lose their outer blanks.
void checkGiftRoundTrip(const Exchange::ReadResult &read)
{
    Exchange::Test test;
    test.questions = read.questions;
    const Exchange::ReadResult again = Exchange::readGift(Exchange::writeGift(test));
    // The sizes are compared before the loop, and again for the options inside it, because both
    // lists are then indexed by the same position.
    require(again.questions.size() == read.questions.size(), "GIFT keeps every question");
    for (qsizetype i = 0; i < read.questions.size(); ++i) {
        const Exchange::Question &before = read.questions[i];
        const Exchange::Question &after = again.questions[i];
        require(after.options.size() == before.options.size(), "GIFT keeps the options");
        for (qsizetype n = 0; n < before.options.size(); ++n) {
            require(after.options[n].correct == before.options[n].correct, "GIFT keeps the marks");
            require(after.options[n].text == before.options[n].text.trimmed(),
                    "GIFT keeps the option texts");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Exchange::ReadResult xml = Exchange::readMoodleXml(bytes);
    // A reader that gives up partway has to drop what it had gathered, so an error never comes
    // together with questions.
    require(xml.error.isEmpty() || (xml.questions.isEmpty() && xml.skipped.isEmpty()),
            "a refused document gives nothing");
    checkQuestions(xml);
    checkImport(xml);
    checkGiftRoundTrip(xml);

    // The same bytes go through each reader whatever format they hold, so one input tries all
    // three.
    const Exchange::ReadResult gift = Exchange::readGift(bytes);
    checkQuestions(gift);
    checkImport(gift);

    const Exchange::HtmlContent html = Exchange::readHtml(QString::fromUtf8(bytes));
    require(!html.text.endsWith(u'\n'), "a text ends with no line break");
    return 0;
}
