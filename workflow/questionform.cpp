/*
 * Converts a question between the record, the form its boxes show, and the line ends of the
 * screen.
 */
#include "workflow/questionform.h"

#include "platform/cp1251.h"
#include "storage/testfileformat.h"

using namespace Qt::StringLiterals;

namespace Workflow {

QuestionForm shownForm(Vopros &question)
{
    QuestionForm form;
    form.QuestionText = question.QuestionText;
    for (int place = 1; place <= Vopros::PlaceCount; ++place) {
        Text &option = question.answer(place);
        const bool marked = question.correct(place) == 1;
        // Only the length of the shown form is used, to cut the record in place: a marked "4#" has
        // the shown length 1 and becomes "4".
        option.resize(TestFileFormat::shownOption(option, marked).size());
        form.Answers.at(place - 1) = option;
        form.Marks.at(place - 1) = marked;
    }
    return form;
}

std::string questionTextFromScreen(const QString &boxText)
{
    QString text = boxText;
    text.replace(u'\n', u"\r\n"_s);
    return Cp1251::fromUnicode(text);
}

QString questionTextToScreen(const std::string &questionText)
{
    QString text = Cp1251::toUnicode(questionText);
    // CR LF goes first; replacing the single CR before it would leave two line feeds for one line
    // end.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace Workflow
