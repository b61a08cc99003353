#pragma once

#include "model/vopros.h"

#include <QString>

#include <array>
#include <string>

namespace Workflow {

// What the question boxes hold: the question text, the five options and their five ticks, in
// code page 1251 as the model keeps its texts, with CR LF between the lines of the text.
struct QuestionForm
{
    std::string QuestionText;
    std::array<std::string, Vopros::PlaceCount> Answers;
    std::array<bool, Vopros::PlaceCount> Marks{};

    // Option and tick of place 1..5.
    const std::string &answer(int place) const { return Answers.at(place - 1); }
    bool marked(int place) const { return Marks.at(place - 1); }

    bool operator==(const QuestionForm &) const = default;
};

// The question as the boxes show it. A marked option's trailing "#", the form in which the test
// file stores the mark, goes from the record itself, so that the box shows the option alone.
QuestionForm shownForm(Vopros &question);

// The question box's text as the model keeps it: its lines joined by CR LF.
std::string questionTextFromScreen(const QString &boxText);
// A text of the model as the question box shows it, whatever line ends it came with.
QString questionTextToScreen(const std::string &questionText);

} // namespace Workflow
