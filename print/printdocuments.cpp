/*
 * Assembles the three kinds of print from the same blocks, each starting with the test's title.
 * The model and the boxes are only read, and every result is a new document that carries its own
 * failure or cancelled state, which the caller has to check.
 */
#include "print/printdocuments.h"

#include "model/criteria.h"
#include "model/testmodel.h"
#include "print/printblocks.h"

using namespace Qt::Literals::StringLiterals;

PrintDocument currentQuestionDocument(const TestModel &model, const Workflow::QuestionForm &boxes,
                                      const std::optional<PrintPicture> &shownPicture,
                                      const TextBoxLayout &questionBox, bool markCorrect)
{
    PrintDocument document;
    document.appendText(TitleBlock(model.TestName));
    // The stored question is looked up for its sound and picture names; the text, answers and
    // marks come from the boxes.
    QuestionBlock(printedCurrentQuestion(model.CurrentQuestion, boxes, shownPicture,
                                         model.Questions.at(model.CurrentQuestion), questionBox),
                  markCorrect, document);
    return document;
}

PrintDocument wholeTestDocument(const TestModel &model, const Criteria &criteria,
                                const QString &testFolder, const TextBoxLayout &questionBox,
                                bool markCorrect, const CompositionProgress &progress)
{
    PrintDocument document;
    document.appendText(TitleBlock(model.TestName));
    // An int counter: a 16-bit one would wrap round past the last of 65,535 questions.
    for (int i = 1; i <= model.QuestionCount && !document.failed(); ++i) {
        // Asked before the question is read, so a stop saves the work of loading its picture. The
        // items composed so far stay in the document, and only the cancelled flag tells that they
        // are not wanted.
        if (progress && !progress(i, model.QuestionCount)) {
            document.cancel();
            return document;
        }
        // Questions are looked up by their number, counted from 1, with no shift to 0.
        QuestionBlock(printedStoredQuestion(std::uint16_t(i), model.Questions.at(std::size_t(i)),
                                            testFolder, questionBox),
                      markCorrect, document);
    }
    // Also reached after a failed question; the document then takes nothing more and keeps the
    // first message.
    CriteriaBlock(model.QuestionCount, criteria, document);
    return document;
}

PrintDocument criteriaDocument(const TestModel &model, const Criteria &criteria)
{
    PrintDocument document;
    document.appendText(TitleBlock(model.TestName));
    CriteriaBlock(model.QuestionCount, criteria, document);
    return document;
}

QString printNotice(const QString &wordProcessorName)
{
    return u"Печать будет производиться из программы "_s + wordProcessorName;
}
