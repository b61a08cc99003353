#pragma once

#include <QString>

#include <cstdint>

struct TestModel;
struct Vopros;

namespace Workflow {

// One line of the question list: what a teacher looks for before reordering.
struct ListedQuestion
{
    // The first line of the text, Unicode.
    QString firstLine;
    int options = 0;
    int marks = 0;
    bool picture = false;
    bool sound = false;
    // The finishing command would offer to exclude it.
    bool badlyFilled = false;

    bool operator==(const ListedQuestion &) const = default;
};

ListedQuestion listedQuestionOf(const Vopros &question);

// What a command of the list did: the list then selects `selected`; a new question on screen
// must be shown, else only its number may have changed.
struct ListChange
{
    bool changed = false;
    // Why a change was refused, for the user.
    QString message;
    std::uint16_t selected = 0;
    bool otherQuestionShown = false;

    bool operator==(const ListChange &) const = default;
};

// Takes the question from its place to another in one move; those between close up, and the
// question on screen stays the same question under its new number.
ListChange moveQuestion(TestModel &model, std::uint16_t from, std::uint16_t to);

// What the list asks before it removes a question.
QString removalQuestion(std::uint16_t number);

// Takes the question out, unless it is the only one; its media files stay in the test folder.
// Removing the question on screen shows the one that takes its place, or the new last one.
ListChange removeListedQuestion(TestModel &model, std::uint16_t number);

// Inserts a copy after the question, naming the same media files, unless the test is full.
ListChange copyQuestion(TestModel &model, std::uint16_t number);

// The question goes on screen.
void goToQuestion(TestModel &model, std::uint16_t number);

} // namespace Workflow
