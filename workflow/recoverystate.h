#pragma once

#include "model/criteria.h"
#include "model/vopros.h"
#include "workflow/questionform.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TestModel;

namespace Workflow {

// Everything needed to put a test in progress back on screen after the editor died: the test as
// the model holds it and what the boxes show that is not stored yet.
struct RecoveryState
{
    std::string TestName;
    QString TestDir;
    std::string TestFileName;
    QString TestFile;
    QString namedTestFile;
    // Questions 1..QuestionCount, in test order (the model's element 0 is not kept).
    std::vector<Vopros> questions;
    // The length of the model's array, spare blank elements included.
    std::size_t arrayLength = 0;
    std::uint16_t CurrentQuestion = 0;
    std::uint16_t LoadedCount = 0;
    std::uint8_t ViewMode = 0;
    // The grading scheme taken into the test by the last save attempt.
    Criteria storedCriteria;
    // The question boxes and the grading boxes as they were.
    QuestionForm screen;
    Criteria shownCriteria;
    QDateTime savedAt;

    bool operator==(const RecoveryState &) const = default;
};

// Everything but the questions and the time into the state, reusing the buffers it holds.
void assignRecoveryHeader(const TestModel &model, const QuestionForm &screen,
                          const Criteria &shownCriteria, RecoveryState &state);
// The state of the editor at this moment, questions included.
RecoveryState captureRecoveryState(const TestModel &model, const QuestionForm &screen,
                                   const Criteria &shownCriteria);

// The model as the state had it, unsaved.
void restoreRecoveryState(const RecoveryState &state, TestModel &model);

// The state as the recovery file holds it, versioned JSON.
QByteArray recoveryStateToJson(const RecoveryState &state);
// Nothing when the bytes are not a recovery file of a version this editor reads, or break the
// model's rules.
std::optional<RecoveryState> recoveryStateFromJson(QByteArrayView json);

} // namespace Workflow
