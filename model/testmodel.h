#pragma once

#include "model/criteria.h"
#include "model/textarena.h"
#include "model/vopros.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// The values of TestModel::ViewMode.
namespace ViewModes {
inline constexpr std::uint8_t Editing = 0;
// An opened test, shown read-only until the user switches it to editing.
inline constexpr std::uint8_t Viewing = 1;
} // namespace ViewModes

// The one test of the editor: its questions, counters, names and mode flags.
// Texts are code page 1251. Folders and the bound test file are kept as the system's own paths,
// because a folder may hold characters that the code page cannot.
struct TestModel
{
    // Before the questions, so that it outlives their texts.
    TextArena textArena;
    // Element 0 is never used; the questions are elements 1..QuestionCount.
    std::vector<Vopros> Questions;
    std::uint16_t QuestionCount = 0;
    std::uint16_t CurrentQuestion = 0;
    std::uint16_t LoadedCount = 0;
    // The grading scheme that the test file holds after the questions.
    Criteria criteria;

    std::string TestName;
    QString StartDir;
    QString TestDir;
    std::string TestFileName;
    std::string MediaFileName;
    // The binding of the test file: the path that saving rewrites and opening read.
    QString TestFile;
    // The empty test file that the last successful naming step made; closing without saving
    // deletes it while it is still empty.
    QString namedTestFile;

    std::uint8_t ViewMode = ViewModes::Editing;
    std::uint8_t TestSaved = 0;

    // Whether a question is current: not while no test is named or opened, as after an open
    // that failed. Only then may current() be called.
    bool hasCurrent() const
    {
        return CurrentQuestion >= 1 && CurrentQuestion <= QuestionCount &&
               CurrentQuestion < Questions.size();
    }
    Vopros &current() { return Questions.at(CurrentQuestion); }
    const Vopros &current() const { return Questions.at(CurrentQuestion); }
};

// Blanks questions 1..QuestionCount; the length of Questions and QuestionCount stay.
void ClearQuestions(TestModel &model);
