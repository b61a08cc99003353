#pragma once

#include "print/printdocument.h"
#include "print/printedquestion.h"
#include "print/questionlines.h"

#include <QString>

#include <functional>

struct Criteria;
struct TestModel;

// The three documents a print composes, block by block.

// The title and the current question as the question screen holds it.
PrintDocument currentQuestionDocument(const TestModel &model, const Workflow::QuestionForm &boxes,
                                      const std::optional<PrintPicture> &shownPicture,
                                      const TextBoxLayout &questionBox, bool markCorrect);

// Told the number of the question about to be composed and how many there are; false stops the
// composition, and the document is cancelled.
using CompositionProgress = std::function<bool(int question, int count)>;

// The title, every stored question in order with its picture from the test folder, and the
// grading criteria.
PrintDocument wholeTestDocument(const TestModel &model, const Criteria &criteria,
                                const QString &testFolder, const TextBoxLayout &questionBox,
                                bool markCorrect, const CompositionProgress &progress = {});

// The title and the grading criteria.
PrintDocument criteriaDocument(const TestModel &model, const Criteria &criteria);

// The notice before a print, naming the program the document will open in.
QString printNotice(const QString &wordProcessorName);
